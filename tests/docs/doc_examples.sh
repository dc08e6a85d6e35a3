#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every "$ tovek-calc …" example of the README and the manual pages, run as
# a user runs it: its output, standard error included, must be what the
# document shows, byte for byte. In the README an example is an indented
# block line "    $ …" and the lines under it at its indent; in a manual
# page a "$ …" line of a .nf block and the lines under it, with roff's
# escapes read.
# An example the document itself calls machine-dependent or too slow, by
# the words "(not run by the tests", is skipped and named.
#   doc_examples.sh TOVEK_CALC DOCUMENT...
set -uo pipefail
calc=$1; shift
bin=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$bin" "$work"' EXIT
ln -s "$(readlink -f "$calc")" "$bin/tovek-calc"
mkdir -p "$work/docs"
# The example files the documents read, under the same names.
cp -r "$(dirname "$(readlink -f "$0")")/../../docs/examples" "$work/docs/"
export PATH="$bin:$PATH" LC_ALL=C.UTF-8
unset LANG LC_NUMERIC

# Prints the examples of a document as records: "\x1e" command "\x1f"
# expected output, the records separated by "\x1d".
examples() {
  local document=$1
  case "$document" in
    *.md)
      awk '
        function flush() { if (have) printf "%s\x1e%s\x1f%s\x1d", FILENAME, command, expected; have = 0 }
        /^     *\$ / {
          flush()
          indent = index($0, "$") - 1
          prefix = substr($0, 1, indent)
          command = substr($0, indent + 3); expected = ""; have = 1; next
        }
        have && substr($0, 1, indent) == prefix && length($0) > indent {
          expected = expected substr($0, indent + 1) "\n"; next
        }
        { flush() }
        END { flush() }' "$document" ;;
    *)
      awk '
        function unroff(s) {
          gsub(/\\-/, "-", s); gsub(/\\\(aq/, "\047", s); gsub(/\\e/, "\\", s); gsub(/\\ /, " ", s)
          return s
        }
        function flush() { if (have) printf "%s\x1e%s\x1f%s\x1d", FILENAME, command, expected; have = 0 }
        /^\.nf/ { inside = 1; next }
        /^\.fi/ { flush(); inside = 0; next }
        inside && /^\$ / { flush(); command = unroff(substr($0, 3)); expected = ""; have = 1; next }
        inside && have { expected = expected unroff($0) "\n"; next }' "$document" ;;
  esac
}

failed=0 ran=0 skipped=0
for document in "$@"; do
  while IFS= read -r -d $'\x1d' record; do
    source_file=${record%%$'\x1e'*}
    rest=${record#*$'\x1e'}
    command=${rest%%$'\x1f'*}
    expected=${rest#*$'\x1f'}
    if grep -q "(not run by the tests" <<<"$expected"; then
      echo "skipped, as its document says: $command"
      skipped=$((skipped + 1))
      continue
    fi
    got=$(cd "$work" && bash -c "$command" 2>&1; echo x)
    got=${got%x}
    ran=$((ran + 1))
    if [ "$got" != "$expected" ]; then
      failed=1
      echo "FAIL in $(basename "$source_file"): \$ $command" >&2
      diff <(printf '%s' "$expected") <(printf '%s' "$got") >&2
    fi
  done < <(examples "$document")
done
echo "documentation examples: $ran run, $skipped skipped"
[ "$ran" -gt 0 ] || { echo "no example found" >&2; exit 1; }
exit "$failed"

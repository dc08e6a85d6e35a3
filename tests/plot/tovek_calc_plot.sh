#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tovek-calc sweep --plot through the chart module of the build tree, with
# no display: an SVG and a PNG of 800 x 500, the table still on stdout, and
# a file name of another kind refused as wrong usage; and a history's fan.
set -euo pipefail
calc=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for name in chart.svg chart.png; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$calc" sweep fixed-amount 60 10 10 10:1000:log20 \
        --target 1 --plot "$dir/$name" 2>"$dir/err") || fail "$name: exit $? ($(cat "$dir/err"))"
  [ ! -s "$dir/err" ] || fail "$name: stderr says $(cat "$dir/err")"
  [ "$(head -n 1 <<<"$out")" = "$(printf 'value\tkind\tlower\tupper\ttext')" ] || fail "$name: no table"
  [ "$(wc -l <<<"$out")" -eq 21 ] || fail "$name: $(wc -l <<<"$out") lines, not 21"
done
grep -q '<svg' "$dir/chart.svg" || fail "chart.svg is not SVG"
grep -q 'width="800"' "$dir/chart.svg" || fail "chart.svg is not 800 wide"
[ "$(head -c 8 "$dir/chart.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "chart.png is not PNG"
# The PNG header's width and height: 800 x 500.
[ "$(od -An -tx1 -j16 -N8 "$dir/chart.png" | tr -d ' \n')" = 00000320000001f4 ] || fail "chart.png is not 800 x 500"

# The fan of a history: its answer on stdout, the chart in the file.
out=$(printf '1\n-1\n2\n' | env -u DISPLAY -u WAYLAND_DISPLAY "$calc" fan 20 history - 10 --paths 1000 \
      --plot "$dir/fan.png" 2>"$dir/err") || fail "fan.png: exit $? ($(cat "$dir/err"))"
[ ! -s "$dir/err" ] || fail "fan.png: stderr says $(cat "$dir/err")"
[[ "$out" == 取引3件、資金10万円から20回の賭け：* ]] || fail "fan.png: the answer is $out"
[ "$(od -An -tx1 -j16 -N8 "$dir/fan.png" | tr -d ' \n')" = 00000320000001f4 ] || fail "fan.png is not 800 x 500"

# A sweep of more rows than the chart has pixels draws one point a pixel:
# 200,000 rows gave an SVG of 20 MB, the chart of 800 points some 100 KB.
env -u DISPLAY -u WAYLAND_DISPLAY "$calc" sweep fixed-ratio 40 2 5 1:200000:1 50 --plot "$dir/big.svg" \
  >"$dir/rows" 2>"$dir/err" || fail "big.svg: exit $? ($(cat "$dir/err"))"
[ "$(wc -l <"$dir/rows")" -eq 200001 ] || fail "big.svg: $(wc -l <"$dir/rows") lines, not 200001"
size=$(stat -c %s "$dir/big.svg")
[ "$size" -lt 300000 ] || fail "big.svg is $size bytes"

# A log sweep from 1e-4931, below every double: drawn against the exponent
# on an axis that says so, at once (it ran 132 s to 16.8 GB and failed).
# Its rows take fifty-digit logarithms on every core while the chart
# module loads: threads that met in Boost's first computation of its
# constants ran on for ever, one run in four under the sanitizers, so it
# runs thirty times, each a fresh process.
for run in $(seq 1 30); do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$calc" sweep fixed-ratio 40 2 1e-4931:100:log50 300 50 \
        --plot "$dir/deep.svg" 2>"$dir/err") || fail "deep.svg, run $run: exit $? ($(cat "$dir/err"))"
done
grep -q $'^4.71486636345739e-4831\t' <<<"$out" || fail "deep.svg: the interior is not kept"
grep -q '常用対数' "$dir/deep.svg" || fail "deep.svg: the axis does not say it is the logarithm"
[ "$(wc -c <"$dir/deep.svg")" -lt 400000 ] || fail "deep.svg is $(wc -c <"$dir/deep.svg") bytes"

code=0
err=$("$calc" sweep fixed-amount 60 10 10 10:20:5 --plot "$dir/chart.gif" 2>&1 >/dev/null) || code=$?
[ "$code" -eq 64 ] || fail "a .gif chart exited $code"
[ "$err" = "tovek-calc: --plot takes a file ending in .svg or .png
Try 'tovek-calc --help'." ] || fail "a .gif chart said: $err"
# The module paints the chart's bytes and tovek-calc writes them: a disk
# that fills says so in the system's words, for SVG and PNG alike, and
# under --json as an error object alone, with nothing on stderr.
for name in full.svg full.png; do
  ln -s /dev/full "$dir/$name"
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 --plot "$dir/$name" \
    >/dev/null 2>"$dir/err" || code=$?
  [ "$code" -eq 74 ] || fail "$name: exit $code"
  [ "$(cat "$dir/err")" = "tovek-calc: cannot draw the chart: cannot write $dir/$name: No space left on device" ] ||
    fail "$name: stderr says $(cat "$dir/err")"
  code=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 --plot "$dir/$name" --json \
        2>"$dir/err") || code=$?
  [ "$code" -eq 74 ] || fail "$name --json: exit $code"
  [ "$(tail -n 1 <<<"$out")" = "{\"kind\":\"error\",\"message\":\"cannot draw the chart: cannot write $dir/$name: No space left on device\"}" ] ||
    fail "$name --json: the last line is $(tail -n 1 <<<"$out")"
  [ ! -s "$dir/err" ] || fail "$name --json: stderr says $(cat "$dir/err")"
done

# A chart that fails to be written halfway (here at a file size limit of
# 1 KiB, which stops root too; tovek-calc ignores its signal itself)
# leaves the chart that was there byte for byte and no temporary beside
# it; one that succeeds replaces it.
mkdir "$dir/kept"
printf 'the chart before\n' >"$dir/kept/chart.svg"
code=0
(ulimit -f 1; exec env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 \
   --plot "$dir/kept/chart.svg") >/dev/null 2>"$dir/err" || code=$?
[ "$code" -eq 74 ] || fail "kept/chart.svg: exit $code"
[ "$(cat "$dir/err")" = "tovek-calc: cannot draw the chart: cannot write $dir/kept/chart.svg: File too large" ] ||
  fail "kept/chart.svg: stderr says $(cat "$dir/err")"
[ "$(cat "$dir/kept/chart.svg")" = "the chart before" ] || fail "kept/chart.svg was changed by a failed write"
[ "$(ls -A "$dir/kept")" = chart.svg ] || fail "kept/ holds $(ls -A "$dir/kept")"
env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 --plot "$dir/kept/chart.svg" \
  >/dev/null 2>"$dir/err" || fail "kept/chart.svg: exit $? ($(cat "$dir/err"))"
grep -q '<svg' "$dir/kept/chart.svg" || fail "kept/chart.svg was not replaced"
[ "$(ls -A "$dir/kept")" = chart.svg ] || fail "kept/ holds $(ls -A "$dir/kept")"

# A link to no file yet: the check before the work makes nothing, and the
# chart becomes the file the link names, the link staying a link.
mkdir -p "$dir/linked/charts"
ln -s charts/later.svg "$dir/linked/later.svg"
(cd "$dir/linked" && env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 --plot later.svg) \
  >/dev/null 2>"$dir/err" || fail "later.svg: exit $? ($(cat "$dir/err"))"
[ -L "$dir/linked/later.svg" ] || fail "later.svg is no longer a link"
grep -q '<svg' "$dir/linked/charts/later.svg" || fail "charts/later.svg does not hold the chart"
[ "$(ls -A "$dir/linked/charts")" = later.svg ] || fail "charts/ holds $(ls -A "$dir/linked/charts")"

# A link to /dev/stdout writes into the pipe or the log that stdout is:
# the log opened to append keeps its rows and is not replaced.
ln -s /dev/stdout "$dir/out.svg"
env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 --plot "$dir/out.svg" 2>"$dir/err" |
  cat >"$dir/piped" || fail "out.svg | cat: exit $? ($(cat "$dir/err"))"
[ ! -s "$dir/err" ] || fail "out.svg | cat: stderr says $(cat "$dir/err")"
grep -q '<svg' "$dir/piped" || fail "out.svg | cat: no chart came through the pipe"
printf 'the log before\n' >"$dir/log.txt"
inode=$(stat -c %i "$dir/log.txt")
env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 --plot "$dir/out.svg" \
  >>"$dir/log.txt" 2>"$dir/err" || fail "out.svg >> log.txt: exit $? ($(cat "$dir/err"))"
[ "$(head -n 1 "$dir/log.txt")" = "the log before" ] || fail "log.txt lost its first line"
grep -q '<svg' "$dir/log.txt" || fail "log.txt does not hold the chart"
[ "$(stat -c %i "$dir/log.txt")" = "$inode" ] || fail "log.txt was replaced, not appended to"
[ -L "$dir/out.svg" ] || fail "out.svg is no longer a link"

# A file the user may write, in a directory the user may not: written in
# place, as before. As root, the run is nobody's, which root's rights
# would not stop.
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(runuser -u nobody --)
if [ "$(id -u)" -ne 0 ] || command -v runuser >/dev/null; then
  mkdir "$dir/shut"
  printf 'old\n' >"$dir/shut/chart.svg"
  chmod 0666 "$dir/shut/chart.svg"
  chmod 0555 "$dir/shut"
  chmod 0755 "$dir"
  "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 \
    --plot "$dir/shut/chart.svg" >/dev/null 2>"$dir/shut-err" || fail "shut/chart.svg: exit $? ($(cat "$dir/shut-err"))"
  grep -q '<svg' "$dir/shut/chart.svg" || fail "shut/chart.svg was not written in place"
  # A new file there is refused before the work: no rows, the reason.
  code=0
  out=$("${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY "$calc" curve 20 fixed-amount 60 10 10 200 \
        --plot "$dir/shut/new.svg" 2>"$dir/shut-err") || code=$?
  [ "$code" -eq 74 ] || fail "shut/new.svg: exit $code"
  [ -z "$out" ] || fail "shut/new.svg: the work ran before the refusal"
  [ "$(cat "$dir/shut-err")" = "tovek-calc: cannot write $dir/shut/new.svg: Permission denied" ] ||
    fail "shut/new.svg: stderr says $(cat "$dir/shut-err")"
  [ "$(ls -A "$dir/shut")" = chart.svg ] || fail "shut/ holds $(ls -A "$dir/shut")"
  chmod 0755 "$dir/shut"
else
  echo "skipped: a directory root cannot be kept out of needs runuser, which is missing"
fi

echo "tovek-calc draws charts"

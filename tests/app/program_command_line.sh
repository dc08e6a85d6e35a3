#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tovek's own command line: --version and --help answer without a window,
# and exit 74 when the answer cannot be written; a display that cannot be
# reached is said plainly, with status 1, where Qt would abort (134) and
# advise reinstalling.
#   program_command_line.sh TOVEK EXPECTED_VERSION
set -uo pipefail
tovek=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tovek" --version) || fail "--version exited $?"
[ "$out" = "tovek $version" ] || fail "--version printed '$out'"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tovek" --help) || fail "--help exited $?"
grep -q '^Usage: tovek \[options\]' <<<"$out" || fail "--help printed '$out'"
for option in --help --version; do
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tovek" "$option" 2>&1 >/dev/full)
  status=$?
  [ "$status" -eq 74 ] || fail "$option to a full disk exited $status: $err"
  grep -q '^tovek: cannot write the answer: No space left on device$' <<<"$err" || fail "$option to a full disk said '$err'"
done

err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9876 "$tovek" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "an unreachable display exited $status: $err"
grep -q '^tovek: cannot open the display (DISPLAY=:9876, WAYLAND_DISPLAY=)$' <<<"$err" || fail "it said '$err'"
grep -q 'Reinstalling' <<<"$err" && fail "Qt's advice to reinstall is shown: $err"
echo "program command line: as expected"

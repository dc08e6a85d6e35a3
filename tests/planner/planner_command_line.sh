#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tovek-planner's own command line: --help and --version answer without a
# window, and exit 74 when the answer cannot be written; a wrong model or
# too many entries is a usage error (64) before any window; no desktop, or
# one that cannot be reached, is said plainly with status 1.
#   planner_command_line.sh TOVEK_PLANNER EXPECTED_VERSION
set -uo pipefail
planner=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
no_desktop=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

out=$("${no_desktop[@]}" "$planner" --version) || fail "--version exited $?"
[ "$out" = "tovek-planner $version" ] || fail "--version printed '$out'"
out=$("${no_desktop[@]}" "$planner" --help) || fail "--help exited $?"
grep -q '^使い方: tovek-planner \[モデル \[入力…\]\]$' <<<"$out" || fail "--help printed '$out'"
grep -q '^  tovek-planner fixed-amount 勝率 勝ち 負け 資金$' <<<"$out" || fail "--help names no entries: '$out'"
for option in --help --version; do
  err=$("${no_desktop[@]}" "$planner" "$option" 2>&1 >/dev/full)
  status=$?
  [ "$status" -eq 74 ] || fail "$option to a full disk exited $status: $err"
  grep -q '^tovek-planner: 書き出せません: No space left on device$' <<<"$err" || fail "$option to a full disk said '$err'"
done

# Usage errors are found before the window opens.
for args in "fixed 60" "fixed-amount 1 2 3 4 5" "--frobnicate"; do
  # shellcheck disable=SC2086
  err=$(env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$(mktemp -d)" timeout 20 "$planner" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 64 ] || fail "'$args' exited $status: $err"
  grep -q "^'tovek-planner --help' で使い方を表示します。$" <<<"$err" || fail "'$args' said '$err'"
done

err=$("${no_desktop[@]}" "$planner" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "no desktop exited $status: $err"
grep -q 'tovek-calc fixed-amount 60 10 10 200' <<<"$err" || fail "no desktop said '$err'"

err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9876 "$planner" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "an unreachable display exited $status: $err"
grep -q '^tovek-planner: ディスプレイを開けません（DISPLAY=:9876、WAYLAND_DISPLAY=）$' <<<"$err" || fail "it said '$err'"
echo "planner command line: as expected"

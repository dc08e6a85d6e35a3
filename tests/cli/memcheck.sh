#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tovek-calc under valgrind memcheck on a batch of mixed cases: no memory
# error and no leak. Valgrind emulates the x87 unit with 64-bit doubles and
# no exception flags, so what the calculations print here is not checked:
# the other suites check that on the real unit.
set -euo pipefail
calc=$1
command -v valgrind >/dev/null || { echo "skipped: valgrind is not installed"; exit 77; }

long_digits=$(printf '1%.0s' $(seq 5000))
batch=$(mktemp)
trap 'rm -f "$batch"' EXIT
{
  printf 'fixed-amount\t60\t10\t10\t200\n'
  printf 'fixed-ratio\t40\t2\t5\t300\t50\r\n'
  printf 'fixed-amount\t0\t10\t10\t200\n'
  printf 'fixed-ratio\t40\t2\t1e-18\t300\t50\n'
  printf 'fixed-ratio\t40\t10\t1e-18\t300\t50\n'
  printf 'fixed-amount\tabc\t10\t10\t200\n'
  printf 'fixed-amount\t\t\t\t\n'
  printf 'fixed-amount\t60\t1e4000\t1e-1000\t1\n'
  printf 'fixed-ratio\t40\t2\t5\t1e1000\t1e-4000\n'
  printf 'fixed-amount\t%s\t10\t10\t200\n' "$long_digits"
  printf 'fixed-amount\t\xff\xfe\t10\t10\t200\n'
  printf 'no-such-model\t1\n'
  printf '\n'
  printf 'fixed-ratio\t40\t2\t5'
} >"$batch"

memcheck=(valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect)
"${memcheck[@]}" "$calc" --batch <"$batch" >/dev/null
status=0
"${memcheck[@]}" "$calc" fixed-amount abc 10 10 200 >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: memcheck on an error ended with $status"; exit 1; }
echo "memcheck clean"

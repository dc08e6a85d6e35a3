#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The planner's window under valgrind memcheck: a short session typed,
# settled and closed (planner_memcheck_run), with no invalid read or write,
# no use of an uninitialised value and no definite or indirect leak. What
# Qt, fontconfig and glib keep for the life of the process is still
# reachable at exit, which memcheck does not count as an error: no
# suppression is needed, so none can hide a fault of ours.
# Valgrind emulates the x87 unit with 64-bit doubles, so the answers shown
# are not checked here: the window's other tests check them.
#   planner_memcheck.sh PLANNER_MEMCHECK_RUN
set -euo pipefail
run=$1
command -v valgrind >/dev/null || { echo "skipped: valgrind is not installed"; exit 77; }
export QT_QPA_PLATFORM=offscreen
valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --num-callers=40 "$run"
echo "memcheck clean"

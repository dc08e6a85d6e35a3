#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of tovek-calc as a user meets it: the script asks the
# program, which answers from its description of every request.
#   completion.sh COMPLETION_SCRIPT TOVEK_CALC
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
calc=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch chart.svg notes.txt
complete_line() {
  COMP_WORDS=("$calc" "$@")
  COMP_CWORD=$#
  _tovek_calc
  echo "${COMPREPLY[*]}"
}
expect() {
  local want=$1; shift
  local got
  got=$(complete_line "$@")
  [ "$got" = "$want" ] || { echo "FAIL: '$*' completes to '$got', not '$want'"; exit 1; }
}
all="fixed-amount fixed-ratio capital bet-rate kelly doubt within curve goal drawdown history fan stake sweep heatmap --batch --json --help --version"
expect "fixed-amount fixed-ratio" fix
expect "fixed-ratio" fixed-r
expect "--json --jobs --batch --help --version" --
expect "sweep" sw
expect "$all" ""
expect "$all" --json ""
expect "fixed-amount fixed-ratio" sweep f
expect "" fixed-amount 6
expect "fixed-amount fixed-ratio history" capital ""
expect "fixed-amount fixed-ratio" doubt --win-rate ""
expect "fixed-amount fixed-ratio history" doubt --confidence 90 ""
expect "history" doubt --resamples=500 ""
expect "history" fan 100 ""
expect "--paths --plot" fan 100 history - 10 --p
expect "ever" within e
expect "" goal e
expect "ever" goal 300 e
expect "fixed-amount fixed-ratio" goal 300 ever ""
expect "" curve e
expect "" drawdown 10 e
expect "fixed-amount fixed-ratio history" drawdown 10 100 ""
expect "fixed-amount fixed-ratio history" within 100 ""
expect "fixed-amount fixed-ratio" within 100 --budget 9 ""
expect "fixed-ratio" within 100 fixed-r
expect "--paths" within ever fixed-amount 60 10 10 200 --pa
expect "--json" fixed-amount --
expect "--confidence" doubt fixed-amount --c
expect "--json --win-rate --confidence" doubt fixed-amount 100 60 10 10 200 --
expect "chart.svg notes.txt" sweep fixed-amount 60 10 10 100:300:100 --plot ""
expect "chart.svg" sweep fixed-amount 60 10 10 100:300:100 --plot ch
expect "--json --jobs" --batch --
expect "utf-8 cp932" history trades.csv 10 --encoding ""
expect "cp932" history trades.csv 10 --encoding c
expect "円 千円 万円 百万円 億円" history trades.csv 10 --unit ""
expect "千円" history trades.csv 10 --unit 千
# A history's file completes as a file name, wherever a form reads one.
expect "chart.svg notes.txt" history ""
expect "notes.txt" history no
expect "notes.txt" within 100 history n
expect "chart.svg notes.txt" capital history ""
expect "notes.txt" drawdown 10 100 history n
expect "" history notes.txt ""
expect "" within 100 fixed-amount ""
echo "completion: as expected"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of tovek-calc: commands and options in the first place,
# nothing offered for the entries after them.
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  _tovek_calc
  echo "${COMPREPLY[*]}"
}
expect() {
  local want=$1; shift
  local got
  got=$(complete_line "$@")
  [ "$got" = "$want" ] || { echo "FAIL: '$*' completes to '$got', not '$want'"; exit 1; }
}
expect "fixed-amount fixed-ratio" tovek-calc fix
expect "fixed-ratio" tovek-calc fixed-r
expect "--batch --json --help --version" tovek-calc --
expect "sweep" tovek-calc sw
expect "fixed-amount fixed-ratio" tovek-calc sweep f
expect "" tovek-calc fixed-amount 6
expect "fixed-amount fixed-ratio" tovek-calc capital ""
expect "ever" tovek-calc within e
expect "fixed-ratio" tovek-calc within 100 fixed-r
expect "--paths" tovek-calc within ever fixed-amount 60 10 10 200 --pa
echo "completion: as expected"

# SPDX-License-Identifier: MIT
# Bash completion for tovek-calc. The program completes itself from its own
# description of every request (tovek-calc --complete); this asks it, and
# completes file names where it says so.
_tovek_calc() {
  local current=${COMP_WORDS[COMP_CWORD]}
  local words
  COMPREPLY=()
  words=$("${COMP_WORDS[0]}" --complete "${COMP_WORDS[@]:1:COMP_CWORD-1}" "$current" 2>/dev/null) || return 0
  if [ "$words" = "@files" ]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$current")
  elif [ -n "$words" ]; then
    mapfile -t COMPREPLY <<<"$words"
  fi
  return 0
}
complete -F _tovek_calc tovek-calc

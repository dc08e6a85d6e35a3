# SPDX-License-Identifier: MIT
# Bash completion for tovek-calc: the command or option comes first; what
# follows is entries, which are numbers, or nothing.
_tovek_calc() {
  local current=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  if [ "$COMP_CWORD" -eq 1 ]; then
    mapfile -t COMPREPLY < <(compgen -W "fixed-amount fixed-ratio --batch --help --version" -- "$current")
  fi
}
complete -F _tovek_calc tovek-calc

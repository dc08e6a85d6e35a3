# SPDX-License-Identifier: MIT
# Bash completion for tovek-calc: the command or option comes first, then a
# question's model; what follows is entries, which are numbers, or options.
_tovek_calc() {
  local current=${COMP_WORDS[COMP_CWORD]}
  local first=${COMP_WORDS[1]:-}
  local words=""
  COMPREPLY=()
  if [ "$COMP_CWORD" -eq 1 ]; then
    words="fixed-amount fixed-ratio capital bet-rate kelly doubt within sweep --batch --json --help --version"
  elif [[ $current == --* ]]; then
    words="--json --confidence --win-rate --paths --seed --jobs --budget --plot --target"
  elif { [ "$first" = capital ] || [ "$first" = doubt ] || [ "$first" = sweep ]; } && [ "$COMP_CWORD" -eq 2 ]; then
    words="fixed-amount fixed-ratio"
  elif [ "$first" = within ] && [ "$COMP_CWORD" -eq 2 ]; then
    words="ever"
  elif [ "$first" = within ] && [ "$COMP_CWORD" -eq 3 ]; then
    words="fixed-amount fixed-ratio"
  fi
  [ -n "$words" ] && mapfile -t COMPREPLY < <(compgen -W "$words" -- "$current")
  return 0
}
complete -F _tovek_calc tovek-calc

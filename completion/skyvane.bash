# Bash completion for skyvane5, locfind and northdev. Each program says what
# may follow the words typed (its hidden --complete, made from its option
# tables), so this file never falls behind them. Installed as skyvane5, with
# locfind and northdev as links to it.

_skyvane_complete() {
  local program=$1 current=${COMP_WORDS[COMP_CWORD]} line files=0
  [[ $current == "=" ]] && current=""
  COMPREPLY=()
  while IFS= read -r line; do
    if [[ $line == ":files" ]]; then
      files=1
    else
      COMPREPLY+=("$line")
    fi
  done < <("$program" --complete "$COMP_CWORD" "${COMP_WORDS[@]}" 2>/dev/null)
  ((files)) || return 0
  # Files, and folders with their slash and no blank after it, to go on into them.
  compopt -o filenames 2>/dev/null
  while IFS= read -r line; do
    [[ -d $line ]] && line+=/
    COMPREPLY+=("$line")
  done < <(compgen -f -- "$current")
  if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == */ ]]; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -F _skyvane_complete skyvane5 locfind northdev

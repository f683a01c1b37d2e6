# Bash completion for skyvane5, locfind and northdev. Installed once for each
# program as share/bash-completion/completions/<program>.

# The option before the word being completed, also across "--option=value"
# (bash splits at the "=").
_skyvane_previous_option() {
  local previous=${COMP_WORDS[COMP_CWORD - 1]}
  if [[ $previous == "=" && $COMP_CWORD -ge 2 ]]; then
    previous=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ ${COMP_WORDS[COMP_CWORD]} == "=" ]]; then
    previous=${COMP_WORDS[COMP_CWORD - 1]}
  fi
  printf '%s' "$previous"
}

_skyvane_current_word() {
  local current=${COMP_WORDS[COMP_CWORD]}
  [[ $current == "=" ]] && current=""
  printf '%s' "$current"
}

_skyvane5() {
  local current previous command options
  current=$(_skyvane_current_word)
  previous=$(_skyvane_previous_option)
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W "angles declination sun-outage focal-length square-pad pier-mount --today --help --version" -- "$current")
    return
  fi
  command=${COMP_WORDS[1]}
  case $command in
    angles) options="--lat --lon --height --date --declination --band --catalogue --format --help" ;;
    declination) options="--lat --lon --height --date --format --help" ;;
    sun-outage) options="--lat --lon --height --satellite --year --dish-diameter --band --local --format --help" ;;
    focal-length | pier-mount) options="--diameter --depth --units --format --help" ;;
    square-pad) options="--width --length --depth --units --format --help" ;;
    *) return ;;
  esac
  case $previous in
    --format) mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$current"); return ;;
    --band)
      if [[ $command == angles ]]; then
        mapfile -t COMPREPLY < <(compgen -W "c ku all" -- "$current")
      else
        mapfile -t COMPREPLY < <(compgen -W "c ku" -- "$current")
      fi
      return ;;
    --units) mapfile -t COMPREPLY < <(compgen -W "in cm" -- "$current"); return ;;
    --catalogue)
      mapfile -t COMPREPLY < <(compgen -W "1990" -- "$current"; compgen -f -- "$current")
      return ;;
    --lat | --lon | --height | --date | --declination | --satellite | --year | --dish-diameter | --diameter | \
      --depth | --width | --length) return ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
}

_locfind() {
  local current previous word operands=0 i
  current=$(_skyvane_current_word)
  previous=$(_skyvane_previous_option)
  if [[ $previous == --format ]]; then
    mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$current")
    return
  fi
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    [[ $word == -* || ${COMP_WORDS[i - 1]} == --format ]] && continue
    operands=$((operands + 1))
  done
  if [[ $current == -* || $operands -ge 1 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "--format --help --version" -- "$current")
    return
  fi
  local states="AK AL AR AZ CA CO CT DC DE FL GA HI IA ID IL IN KS KY LA MA MD ME MI MN MO MS MT NC ND NE NH NJ NM
    NV NY OH OK OR PA PR RI SC SD TN TX UT VA VT WA WI WV WY"
  mapfile -t COMPREPLY < <(compgen -W "$states --format --help --version" -- "${current^^}")
}

_northdev() {
  local current previous
  current=$(_skyvane_current_word)
  previous=$(_skyvane_previous_option)
  case $previous in
    --png) mapfile -t COMPREPLY < <(compgen -f -- "$current"); return ;;
    --year | --date) return ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "--year --date --png --help --version" -- "$current")
}

complete -F _skyvane5 skyvane5
complete -F _locfind locfind
complete -F _northdev northdev

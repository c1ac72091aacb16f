# bash completion for drelk
# Each option is one line of _drelk_options; an option that takes a value gets a line in the case
# of _drelk_value saying what to complete for it.

_drelk_options=(
  --data
  --mono
  --utf8
  --no-sound
  --no-bell
  --no-mouse
  --save-dir
  --window
  --terminal
  --aspect
  --wav
  --keys
  --keys-file
  --dump
  --output
  --tone-log
  --clock
  --help
  --version
)

# _drelk_value OPTION CURRENT: fills COMPREPLY with the values OPTION takes that start with
# CURRENT; fails for an option that takes none. Only file and folder names are completed as such
# (quoted, folders marked), so that "4:3" is not written "4\:3".
_drelk_value() {
  case $1 in
    --dump) mapfile -t COMPREPLY < <(compgen -W 'text cells ansi png' -- "$2") ;;
    --aspect) mapfile -t COMPREPLY < <(compgen -W '4:3 square' -- "$2") ;;
    --data | --save-dir)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$2")
      ;;
    --wav | --keys-file | --tone-log)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$2")
      ;;
    --output)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$2"; compgen -W '-' -- "$2")
      ;;
    --keys | --clock) COMPREPLY=() ;;
    *) return 1 ;;
  esac
}

# drelk solve: the calculators and each one's inputs come from drelk itself (`drelk solve --list`
# and `drelk solve NAME --help`), so they are always those of the drelk being completed.
_drelk_solve_options=(--list --help --json --csv --working --plot --samples --seed --threads)

_drelk_solve() {
  local drelk=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local name="" i
  case $prev in
    --plot)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --samples | --seed | --threads) COMPREPLY=(); return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${_drelk_solve_options[*]}" -- "$cur")
    return
  fi
  # The calculator is the first word after "solve" that is not an option or its value.
  for ((i = 2; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --plot | --samples | --seed | --threads) ((i++)) ;;
      -*) ;;
      *=* | =) ;;
      *) [[ ${COMP_WORDS[i + 1]} == = ]] && continue
        name=${COMP_WORDS[i]}; break ;;
    esac
  done
  if [[ -z $name ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$("$drelk" solve --list 2>/dev/null | cut -d' ' -f1)" -- "$cur")
    return
  fi
  # A value (bash splits INPUT=VALUE at the equals sign) is not completed.
  if [[ $cur == *=* || $cur == = || $prev == = ]]; then
    COMPREPLY=()
    return
  fi
  # The inputs not given yet (bash has split each INPUT=VALUE given into INPUT, =, VALUE).
  local inputs given=" "
  for ((i = 2; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i + 1]} == = ]] && given+="${COMP_WORDS[i]} "
  done
  inputs=$("$drelk" solve "$name" --help 2>/dev/null |
    awk -v given="$given" '/^Inputs:/ { on = 1; next } /^$/ { if (on) exit } on && index(given, " " $1 " ") == 0 { print $1 "=" }')
  mapfile -t COMPREPLY < <(compgen -W "$inputs" -- "$cur")
  compopt -o nospace 2>/dev/null
}

_drelk() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  if [[ COMP_CWORD -ge 2 && ${COMP_WORDS[1]} == solve ]]; then
    _drelk_solve
    return
  fi
  # --option=value: bash splits the word at the equals sign (the words are "--dump" "=" "c", or
  # "--dump" "=" while the cursor stands right after it) unless COMP_WORDBREAKS lacks one.
  if [[ $cur == = && $prev == --* ]]; then
    cur=
  elif [[ $prev == = && COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    cur=${cur#*=}
  fi
  _drelk_value "$prev" "$cur" && return

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${_drelk_options[*]}" -- "$cur")
  elif [[ COMP_CWORD -eq 1 ]]; then
    mapfile -t COMPREPLY < <(compgen -W '/S solve' -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W '/S' -- "$cur")
  fi
}

complete -F _drelk drelk

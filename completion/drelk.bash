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

_drelk() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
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
  else
    mapfile -t COMPREPLY < <(compgen -W '/S' -- "$cur")
  fi
}

complete -F _drelk drelk

# bash completion for drelk
# Each option is one line of _drelk_options; an option that takes a value gets a line in the case
# below saying what to complete for it.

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

_drelk() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  # --option=value: bash splits it at the equals sign unless COMP_WORDBREAKS lacks one.
  if [[ $prev == = && COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    cur=${cur#*=}
  fi

  case $prev in
    --dump) mapfile -t COMPREPLY < <(compgen -W 'text cells ansi png' -- "$cur"); return ;;
    --aspect) mapfile -t COMPREPLY < <(compgen -W '4:3 square' -- "$cur"); return ;;
    --data | --save-dir) mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return ;;
    --output) mapfile -t COMPREPLY < <(compgen -f -- "$cur"; compgen -W '-' -- "$cur"); return ;;
    --wav | --keys-file | --tone-log) mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
    --keys | --clock) COMPREPLY=(); return ;;
  esac

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${_drelk_options[*]}" -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W '/S' -- "$cur")
  fi
}

complete -o filenames -F _drelk drelk

#!/usr/bin/env bash
# Writes cmake/startup_order.txt: the functions drelk runs from its start to the main menu, so that
# the link puts them side by side and a start maps only their few pages of code instead of most of
# the program (the kernel maps a file's pages in 64 kB around each one touched). First come those
# that a start with /S runs on any of a few terminals (TERM decides which capabilities and painter
# paths run) and with a sound device, then those the title adds, then those of the end (Ctrl+C).
# Run it on a Release build after a change to what the start runs; a stale list costs memory,
# never correctness.   Usage: bash scripts/startup_order.sh [build folder]  (build-rel)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-build-rel}")
out=$root/cmake/startup_order.txt
work=$(mktemp -d)
trap 'tmux kill-session -t drelk-order 2>/dev/null || true; rm -rf "$work"' EXIT

# One run under callgrind in a terminal: start with the TERM and the environment given, write out
# what ran once it stands at the main menu (callgrind_control), then end it with Ctrl+C; the run
# to the menu is $work/NAME.1, the end $work/NAME.
profile() {
  local name=$1 settle=$2 environment=$3
  shift 3
  tmux new-session -d -s drelk-order -x 80 -y 25 \
    "cd '$build' && exec env $environment valgrind --tool=callgrind --demangle=no --callgrind-out-file='$work/$name' ./drelk $*"
  sleep "$settle"
  callgrind_control -d "$(tmux list-panes -t drelk-order -F '#{pane_pid}')" >/dev/null 2>&1
  for _ in $(seq 50); do [[ -s $work/$name.1 ]] && break; sleep 0.2; done
  tmux send-keys -t drelk-order C-c
  for _ in $(seq 50); do [[ -s $work/$name ]] && ! tmux has-session -t drelk-order 2>/dev/null && return; sleep 0.2; done
  tmux kill-session -t drelk-order 2>/dev/null || true
}
profile xterm 8 TERM=xterm-256color /S --no-sound
profile tmux 8 TERM=tmux-256color /S --no-sound
profile linux 8 TERM=linux /S --no-sound
profile device 10 "TERM=xterm-256color SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null" /S
profile title 25 TERM=xterm-256color --no-sound

# The names callgrind saw in the given files that are the program's own functions, less those
# already listed, in a stable order.
nm --defined-only "$build/drelk" | awk '$2 ~ /^[tTwWiI]$/ {print $3}' | sort -u >"$work/defined"
: >"$out"
add() {
  local what=$1
  shift
  cat "$@" | sed -nE "s/^c?fn=\([0-9]+\) ([^']+).*/\1/p" | sort -u | comm -12 - "$work/defined" |
    comm -23 - <(sort -u "$out") >"$work/new"
  cat "$work/new" >>"$out"
  echo "$(wc -l <"$work/new") functions $what"
}
add "to the menu with /S" "$work"/{xterm,tmux,linux,device}.1
add "more to the menu through the title" "$work/title.1"
add "more to the end" "$work"/{xterm,tmux,linux,device,title}
echo "$(wc -l <"$out") functions in $out"

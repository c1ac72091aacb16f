#!/usr/bin/env bash
# Writes cmake/startup_order.txt: the functions drelk runs from its start to the main menu (with
# and without the title), so that the link puts them side by side and a start maps only their few
# pages of code instead of most of the program (the kernel reads a file's pages around each one
# touched). Run it on a Release build after a change to what the start runs; a stale list costs
# memory, never correctness.   Usage: bash scripts/startup_order.sh [build folder]  (build-rel)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-build-rel}")
out=$root/cmake/startup_order.txt
work=$(mktemp -d)
trap 'tmux kill-session -t drelk-order 2>/dev/null || true; rm -rf "$work"' EXIT

# One run under callgrind in a terminal: start, wait at the main menu, end with Ctrl-C.
profile() {
  local name=$1 settle=$2
  shift 2
  tmux new-session -d -s drelk-order -x 80 -y 25 \
    "cd '$build' && valgrind --tool=callgrind --demangle=no --callgrind-out-file='$work/$name' ./drelk $* --no-sound"
  sleep "$settle"
  tmux send-keys -t drelk-order C-c
  for _ in $(seq 50); do [[ -s $work/$name ]] && ! tmux has-session -t drelk-order 2>/dev/null && return; sleep 0.2; done
  tmux kill-session -t drelk-order 2>/dev/null || true
}
profile menu 8 /S
profile title 25

# The names callgrind saw that are the program's own functions, in a stable order.
nm --defined-only "$build/drelk" | awk '$2 ~ /^[tTwW]$/ {print $3}' | sort -u >"$work/defined"
cat "$work/menu" "$work/title" | sed -nE "s/^c?fn=\([0-9]+\) ([^']+).*/\1/p" | sort -u |
  comm -12 - "$work/defined" >"$out"
echo "$(wc -l <"$out") functions in $out"

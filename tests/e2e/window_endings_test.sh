#!/usr/bin/env bash
# The window host ends as the terminal host does, whatever ends it: SIGTERM and SIGHUP with their
# statuses, the window closed by another client as a close (0), the display going away (the
# connection killed, the X server ended) with "drelk: the display went away" and status 1; each
# time the WAV being written is finished and nothing is left beside it.
# Usage: window_endings_test.sh path/to/drelk   (run in the build folder, beside drelk-sdl.so)
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
export ASAN_OPTIONS=detect_leaks=0  # SDL and Xlib keep what they allocate until the end

# ending HOW STATUS MESSAGE: drelk in a window on an X server of its own, ended by HOW.
ending() {
  local how="$1" want="$2" message="$3" dir="$tmp/$1"
  mkdir "$dir"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
  local server=$! deadline=$((SECONDS + 10))
  until [ -s "$dir/display" ] || [ "$SECONDS" -gt "$deadline" ]; do sleep 0.05; done
  local display=":$(cat "$dir/display")"
  (cd "$dir" && DISPLAY="$display" exec "$drelk" --window --no-sound --wav run.wav 2>err.txt) &
  local pid=$! window=""
  deadline=$((SECONDS + 20))
  until [ -n "$window" ] || [ "$SECONDS" -gt "$deadline" ]; do
    window="$(DISPLAY="$display" xdotool search --pid "$pid" 2>/dev/null | tail -1)"
    sleep 0.1
  done
  [ -n "$window" ] || fail "$how: no window"
  sleep 1  # the title plays: the WAV has data
  case $how in
    TERM | HUP) kill "-$how" "$pid" ;;
    windowkill | windowclose) DISPLAY="$display" xdotool "$how" "$window" ;;
    server) kill "$server" ;;
  esac
  deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -le "$deadline" ]; do sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$how: drelk still runs"
    kill -KILL "$pid"
  fi
  wait "$pid"
  local status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  [ "$status" = "$want" ] || fail "$how: status $status, not $want ($(cat "$dir/err.txt"))"
  [ "$(cat "$dir/err.txt")" = "$message" ] || fail "$how: said '$(cat "$dir/err.txt")'"
  [ "$(ls -A "$dir" | grep -v '^display$\|^err.txt$')" = run.wav ] || fail "$how: left $(ls -A "$dir")"
  local size
  size=$(stat -c %s "$dir/run.wav" 2>/dev/null || echo 0)
  [ "$size" -gt 1000 ] && [ "$(od -An -tu4 -j 40 -N4 "$dir/run.wav" | tr -d ' ')" = $((size - 44)) ] ||
    fail "$how: the WAV is not finished ($size bytes)"
}

# Side by side, each case's failures its status.
pids=()
for case in 'TERM 143' 'HUP 129' 'windowclose 0' 'windowkill 1 gone' 'server 1 gone'; do
  set -- $case
  (
    ending "$1" "$2" "${3:+drelk: the display went away}"
    exit "$failures"
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failures=$((failures + 1)); done
plain_finish

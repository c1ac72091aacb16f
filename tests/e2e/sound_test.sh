#!/usr/bin/env bash
# SDL only where it is used: drelk does not link it, a --no-sound run never maps it, and a run with
# a sound device (SDL's disk driver standing in for a sound card) loads the SDL module beside the
# program once its first frame is on screen, then rests at the menu without waking.
# Usage: sound_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

if ldd "$E2E_DRELK" | grep -q SDL; then e2e_fail "drelk links SDL: $(ldd "$E2E_DRELK" | grep SDL)"; fi

# e2e_wait_maps NAME PATTERN: waits until drelk's memory map shows PATTERN.
e2e_wait_maps() {
  local pid deadline=$((SECONDS + 10))
  pid="$(e2e_pid "$1")"
  while [ "$SECONDS" -le "$deadline" ]; do
    grep -q -- "$2" "/proc/$pid/maps" 2>/dev/null && return 0
    sleep 0.05
  done
  e2e_fail "$2 was not mapped into drelk (session $1)"
}

# The context switches of all of drelk's threads.
wakeups() {
  cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}

e2e_start silent tmux-256color 80 25 /S --no-sound
e2e_wait_text silent "AC CIRCUITS"
pid="$(e2e_pid silent)"
grep -q -e SDL -e drelk-sdl "/proc/$pid/maps" && e2e_fail "a --no-sound run mapped SDL"
e2e_keys silent 5
e2e_wait_exit silent 0

# The tmux server is running already: new sessions take its global environment.
e2e_tmux set-environment -g SDL_AUDIODRIVER disk
e2e_tmux set-environment -g SDL_DISKAUDIOFILE "$E2E_TMP/sound.raw"
e2e_start device tmux-256color 80 25 /S
e2e_wait_text device "AC CIRCUITS"
e2e_wait_maps device "/drelk-sdl.so"
e2e_wait_maps device "libSDL2"
pid="$(e2e_pid device)"
# At the menu the device rests: a quiet stretch of 2 s comes within a few tries (a device that
# called back every buffer would wake drelk hundreds of times in each). One stray wake is allowed.
quiet=""
for _ in 1 2 3 4 5; do
  before="$(wakeups "$pid")"
  sleep 2
  after="$(wakeups "$pid")"
  if [ "$((after - before))" -le 1 ]; then quiet=yes; break; fi
done
[ -n "$quiet" ] || e2e_fail "drelk woke $((after - before)) times in 2 s at the menu with a device open"
e2e_keys device 5
e2e_wait_exit device 0

e2e_finish

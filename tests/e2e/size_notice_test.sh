#!/usr/bin/env bash
# A terminal smaller than 80 x 25: the notice shows, wrapped to the width; keys typed meanwhile
# are refused with the bell and never reach the program; drelk's time stands still; and an
# xterm outside tmux is asked once to grow.
# Usage: size_notice_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

"$E2E_DRELK" --keys '' --dump text /S >"$E2E_TMP/menu.txt" || e2e_fail "headless dump failed"

# What a person types at 79 x 24 before enlarging the window: the AC menu's 1, the series RLC
# form's 4 and a value for R. None of it may be taken.
e2e_start small tmux-256color 79 24 /S
if e2e_wait_text small "This one is 79 x 24"; then
  e2e_keys small 1 4 1 0 0 Enter
  deadline=$((SECONDS + 10))
  until [ "$(e2e_tmux display -p -t small '#{window_bell_flag}')" = 1 ] || [ "$SECONDS" -gt "$deadline" ]; do
    sleep 0.05
  done
  [ "$(e2e_tmux display -p -t small '#{window_bell_flag}')" = 1 ] || e2e_fail "no bell for the keys typed during the notice"
  e2e_tmux resize-window -t small -x 80 -y 25
  e2e_wait_screen small "$E2E_TMP/menu.txt"
  e2e_keys small 5
  e2e_wait_exit small 0
fi

# drelk's time stands still while the notice shows: the RC table (a row a second) goes on from
# the row it had reached; the notice is wrapped to a narrow terminal's width.
e2e_start rc tmux-256color 80 25 /S --no-sound --no-bell
e2e_wait_text rc "[4] - Time Constants" && e2e_keys rc 4
e2e_wait_text rc "RC Time Constants" && e2e_keys rc 1
e2e_wait_text rc "Voltage (Vs) (600max)" && e2e_keys rc 10 Enter 1k Enter 1u Enter 5 Enter
if e2e_wait_text rc "  1.000 mS"; then
  e2e_tmux resize-window -t rc -x 30 -y 10
  e2e_wait_text rc "This one is 30 x 10: please"
  e2e_wait_text rc "make it larger."
  sleep 3  # the table would have gone on three rows meanwhile
  e2e_tmux resize-window -t rc -x 80 -y 25
  e2e_wait_text rc "  1.000 mS"
  e2e_screen rc | grep -qF "3.000 mS" && e2e_fail "the RC table went on while the notice showed"
  e2e_wait_text rc "  5.000 mS"
  e2e_wait_text rc "[R]epeat  [L]ast menu  [M]ain menu  [E]xit"
  e2e_keys rc e
  e2e_wait_exit rc 0
fi

# An xterm outside tmux and screen is asked for 80 x 25 once; one that did not grow (tmux does
# not) is not asked for its old size on exit. script(1) records what drelk sends.
log="$E2E_TMP/xterm.log"
e2e_tmux new-session -d -s xterm -x 79 -y 24 \
  "cd '$PWD' && env -u TMUX -u STY TERM=xterm-256color script -q -f -e -c '$E2E_DRELK /S' '$log'; echo \$? >'$E2E_TMP/xterm.status'; exec sleep 600"
if e2e_wait_text xterm "This one is 79 x 24"; then
  e2e_keys xterm C-c
  deadline=$((SECONDS + 10))
  while [ ! -f "$E2E_TMP/xterm.status" ] && [ "$SECONDS" -le "$deadline" ]; do sleep 0.05; done
  [ "$(cat "$E2E_TMP/xterm.status" 2>/dev/null)" = 130 ] || e2e_fail "xterm run: status $(cat "$E2E_TMP/xterm.status" 2>/dev/null)"
  requests="$(grep -aoE $'\e\\[8;[0-9]+;[0-9]+t' "$log" | wc -l)"
  grep -aqF $'\e[8;25;80t' "$log" || e2e_fail "xterm run: no request for 80 x 25"
  [ "$requests" = 1 ] || e2e_fail "xterm run: $requests resize requests, expected 1"
fi

# The old size is asked back on exit only when the terminal took drelk's request: grown at once
# (here by tmux in the terminal's place), it is; grown by hand later, after a request it ignored,
# it is not.
grown() {
  local name="$1" after="$2" requests="$3" log="$E2E_TMP/$1.log"
  e2e_tmux new-session -d -s "$name" -x 79 -y 24 \
    "cd '$PWD' && env -u TMUX -u STY TERM=xterm-256color script -q -f -e -c '$E2E_DRELK /S' '$log'; echo \$? >'$E2E_TMP/$name.status'; exec sleep 600"
  e2e_wait_text "$name" "79 x 24" || return
  sleep "$after"
  e2e_tmux resize-window -t "$name" -x 80 -y 25
  e2e_wait_text "$name" "AC CIRCUITS" || return
  e2e_keys "$name" C-c
  local deadline=$((SECONDS + 10))
  while [ ! -f "$E2E_TMP/$name.status" ] && [ "$SECONDS" -le "$deadline" ]; do sleep 0.05; done
  local got
  got="$(grep -aoE $'\e\\[8;[0-9]+;[0-9]+t' "$log" | wc -l)"
  [ "$got" = "$requests" ] || e2e_fail "$name: $got resize requests, not $requests"
  if [ "$requests" = 2 ]; then
    grep -aqF $'\e[8;24;79t' "$log" || e2e_fail "$name: the old size was not asked back"
  fi
}
e2e_parallel "grown at-once 0 2" "grown by-hand 3 1"

e2e_finish

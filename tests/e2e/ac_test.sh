#!/usr/bin/env bash
# The AC circuits in a real terminal: series RLC from the AC menu to the navigation prompt,
# Repeat on the same screen with a refused voltage, Last menu, parallel LC, and Exit.
# Usage: ac_test.sh path/to/drelk (run where the screen libraries are).
set -euo pipefail

drelk=$(realpath "$1")
session="drelk-ac-$$"
tmux new-session -d -s "$session" -x 80 -y 25 "$drelk /S --no-sound --no-bell"
trap 'tmux kill-session -t "$session" 2>/dev/null || true' EXIT

screen() { tmux capture-pane -p -t "$session"; }
send() { tmux send-keys -t "$session" "$@"; }

# Waits (up to 10 s) until every given text is on the screen; shows the screen when it is not.
expect() {
  local deadline=$((SECONDS + 10)) text missing shown
  while :; do
    missing=""
    shown=$(screen)
    for text in "$@"; do
      grep -qF -- "$text" <<<"$shown" || missing="$text"
    done
    [[ -z "$missing" ]] && return 0
    if ((SECONDS >= deadline)); then
      echo "not on screen: '$missing'" >&2
      echo "$shown" >&2
      exit 1
    fi
    sleep 0.1
  done
}

# Main menu -> AC circuits -> series RLC.
expect "[1] - AC Circuits"
send 1
expect "AC CIRCUITS TO DRELK"
send 4
expect " Series RLC Circuit " "[ Data Entry ]" "[ Help Screen ]" "Resistance in Ω, kΩ, MΩ"
send 100 Enter 10m Enter 1u Enter 10 Enter 1k Enter
expect "Resistance.............100Ω" "Inductance.............10mH" "Frequency..............1kHz" \
  "Inductive Reactance........    63Ω" "Capacitive Reactance.......   159Ω" \
  "Impedance..................   139Ω" "Total Current.............. 72.0mA" \
  "Capacitor Voltage Drop.....  11.5V" "True Power.................518.7mW" \
  "Phase Angle................  43.9°" "Resonant Frequency........  1.6kHz" \
  "[R]epeat  [L]ast menu  [M]ain menu  [E]xit"

# Repeat: the old results stay while the fields open empty; 601 V opens the voltage field again.
send r
send 1k Enter 10m Enter 1u Enter
expect "Impedance..................   139Ω" "Voltage in Volts (600 max)"
send 601 Enter
send 10 Enter 1k Enter
expect "Resistance..............1kΩ" "Impedance..................  1.0kΩ" \
  "Total Current.............. 10.0mA" "Power Factor...............  99.5%" \
  "Phase Angle................   5.5°"

# Last menu -> the AC menu -> parallel LC: branch currents instead of drops, a signed angle.
send l
expect "AC CIRCUITS TO DRELK"
send 7
expect " Parallel LC Circuit " "Inductance in uH, mH, H"
send 10m Enter 1u Enter 10 Enter 10k Enter
expect "Total Current..............612.4mA" "Inductor Current........... 15.9mA" \
  "Capacitor Current..........628.3mA" "Phase Angle................  90.0°" \
  "Resistor Current.................." "True Power........................" "Capacitance in uF, pF"

# Exit ends the program.
send e
deadline=$((SECONDS + 10))
while tmux has-session -t "$session" 2>/dev/null; do
  if ((SECONDS >= deadline)); then
    echo "the program did not end on E" >&2
    screen >&2
    exit 1
  fi
  sleep 0.1
done
echo "AC circuits: ok"

#!/usr/bin/env bash
# The DC and complex-number calculators in a real terminal: each one from its menu to the
# navigation prompt, with Repeat, Last menu, Main menu and Exit between them.
# Usage: complex_dc_test.sh path/to/drelk (run where the screen libraries are).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
set -eo pipefail

session=complexdc
e2e_tmux new-session -d -s "$session" -x 80 -y 25 "$E2E_DRELK /S --no-sound --no-bell"

screen() { e2e_tmux capture-pane -p -t "$session"; }
send() { e2e_tmux send-keys -t "$session" "$@"; }

# Waits (up to 10 s) until every given text is on the screen; shows the screen when it is not.
expect() {
  local deadline=$((SECONDS + 10)) text missing
  while :; do
    missing=""
    local shown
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

# Main menu -> DC circuits -> series, two resistors.
expect "[3] - DC Circuits"
send 3
expect "Series-Parallel Circuits"
send 1
expect "Number of Resistors (2 to 5)"
send 7 Enter 2 Enter   # 7 is refused silently
expect "Voltage in Volts (600 max)"
send 12 Enter 1k Enter 2k Enter
expect "IT =    4.0mA" "PT =  48.0mW" "VR 2 =   8.0V" "PR 2 =  32.0mW" "Rtotal =   3.0kΩ" \
  "1kΩ" "2kΩ" " 12V" "[R]epeat  [L]ast menu  [M]ain menu  [E]xit"

# Repeat keeps the count: a voltage and two resistors.
send r
send 24 Enter 1k Enter 1k Enter
expect "Rtotal =   2.0kΩ" "IT =   12.0mA" " 24V"

# Last menu -> parallel, one branch.
send l
expect "Series-Parallel Circuits"
send 2
expect "Number of Resistors (5 max)"
send 1 Enter 10 Enter 470 Enter
expect "R1=" "PR1=212.8mW" "I1= 21.3mA" "Total Resistance =   470Ω" "Total  Current = 21.3mA" \
  "Total  Power =212.8mW"

# Last menu -> series-parallel with equal branches.
send l
expect "Series-Parallel Circuits"
send 3
expect "Voltage in Volts (600 max)"
send 12 Enter 100 Enter 200 Enter 200 Enter
expect "VR1=   6.0V   IR1=  60.0mA   PR1= 360.0mW" "VR3=   6.0V   IR3=  30.0mA   PR3= 180.0mW" \
  "Total Resistance =    200Ω" "Total Current = 60.0mA" "Total Power =720.0mW"

# Main menu -> complex numbers -> rectangular to polar, third quadrant.
send m
expect "[2] - Complex Numbers"
send 2
expect "Go To Main Menu"
send 1
expect "Resistance (R)"
send -- -3 Enter -4 Enter
expect "Impedance              5Ω" "Angle             233.13°"

# Last menu -> polar to rectangular; 91 degrees is refused.
send l
expect "Go To Main Menu"
send 2
expect "Impedance (Z)"
send 100 Enter 91 Enter -30 Enter
expect "Resistance            87Ω" "Reactance -(XC)       50Ω"

# Exit ends the program.
send e
deadline=$((SECONDS + 10))
while e2e_tmux has-session -t "$session" 2>/dev/null; do
  if ((SECONDS >= deadline)); then
    echo "the program did not end on E" >&2
    screen >&2
    exit 1
  fi
  sleep 0.1
done
echo "complex and DC calculators: ok"

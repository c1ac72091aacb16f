#!/usr/bin/env bash
# The AC circuits in a real terminal: series RLC from the AC menu to the navigation prompt,
# Repeat on the same screen with a refused voltage, Last menu, parallel LC, and Exit.
# Usage: ac_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# wait_all NAME TEXT...: waits for every text in turn.
wait_all() {
  local name="$1" text
  shift
  for text in "$@"; do e2e_wait_text "$name" "$text" || return 1; done
}

# The results of series RLC as the headless machine draws them: the terminal must show the same.
"$E2E_DRELK" /S --keys '14100{Enter}10m{Enter}1u{Enter}10{Enter}1k{Enter}' --dump text \
  >"$E2E_TMP/rlc.txt" || e2e_fail "headless dump failed"

e2e_start ac tmux-256color 80 25 /S --no-sound --no-bell
e2e_wait_text ac "[1] - AC Circuits"
e2e_keys ac 1
e2e_wait_text ac "AC CIRCUITS TO DRELK"
e2e_keys ac 4
wait_all ac " Series RLC Circuit " "[ Data Entry ]" "[ Help Screen ]" "Resistance in Ω, kΩ, MΩ"
e2e_keys ac 100 Enter 10m Enter 1u Enter 10 Enter 1k Enter
wait_all ac "Resistance.............100Ω" "Inductance.............10mH" "Frequency..............1kHz" \
  "Inductive Reactance........    63Ω" "Capacitive Reactance.......   159Ω" \
  "Impedance..................   139Ω" "Total Current.............. 72.0mA" \
  "Capacitor Voltage Drop.....  11.5V" "True Power.................518.7mW" \
  "Phase Angle................  43.9°" "Resonant Frequency........  1.6kHz" \
  "[R]epeat  [L]ast menu  [M]ain menu  [E]xit"
e2e_wait_screen ac "$E2E_TMP/rlc.txt"

# Repeat: the old results stay while the fields open empty; 601 V opens the voltage field again.
e2e_keys ac r
e2e_keys ac 1k Enter 10m Enter 1u Enter
wait_all ac "Impedance..................   139Ω" "Voltage in Volts (600 max)"
e2e_keys ac 601 Enter
e2e_keys ac 10 Enter 1k Enter
wait_all ac "Resistance..............1kΩ" "Impedance..................  1.0kΩ" \
  "Total Current.............. 10.0mA" "Power Factor...............  99.5%" \
  "Phase Angle................   5.5°"

# Last menu -> the AC menu -> parallel LC: branch currents instead of drops, a signed angle.
e2e_keys ac l
e2e_wait_text ac "AC CIRCUITS TO DRELK"
e2e_keys ac 7
wait_all ac " Parallel LC Circuit " "Inductance in uH, mH, H"
e2e_keys ac 10m Enter 1u Enter 10 Enter 10k Enter
wait_all ac "Total Current..............612.4mA" "Inductor Current........... 15.9mA" \
  "Capacitor Current..........628.3mA" "Phase Angle................  90.0°" \
  "Resistor Current.................." "True Power........................" "Capacitance in uF, pF"

# Exit ends the program at once.
e2e_keys ac e
e2e_wait_exit ac 0
e2e_finish

#!/usr/bin/env bash
# An RC table in a real terminal: data entry, one row a second in real time, the navigation
# prompt, Last menu, and Exit.
# Usage: timeconst_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start rc tmux-256color 80 25 /S --no-sound --no-bell
e2e_wait_text rc "[4] - Time Constants"
e2e_keys rc 4
e2e_wait_text rc "RC Time Constants"
e2e_keys rc 1
e2e_wait_text rc "Voltage (Vs) (600max)"
e2e_keys rc 10 Enter 1k Enter 1u Enter 3 Enter
# 1 kOhm and 1 uF: 1, 2, 3 ms; Vc = 10 V x 0.632, 0.865, 0.950.
e2e_wait_text rc "  1.000 mS"
e2e_wait_text rc "   6.3V"
started=$(date +%s%N)
e2e_wait_text rc "  3.000 mS"
e2e_wait_text rc "   9.5V"
e2e_wait_text rc "[R]epeat  [L]ast menu  [M]ain menu  [E]xit"
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
# Two more rows at one a second: the table takes its time in a terminal (about two seconds).
[ "$elapsed_ms" -ge 1500 ] || e2e_fail "the rows came too fast: ${elapsed_ms} ms for two rows"
e2e_screen rc | grep -q "Vs=10V" || e2e_fail "the source label is missing"
e2e_keys rc l
e2e_wait_text rc "Time Constants"
e2e_keys rc 3
e2e_wait_text rc "[1] - AC Circuits"
e2e_keys rc 4 2
e2e_wait_text rc "Voltage (Vs) (600 max)"
e2e_keys rc 5 Enter 1 Enter 1 Enter 1 Enter
e2e_wait_text rc "  1.000 S"
e2e_wait_text rc "[R]epeat  [L]ast menu  [M]ain menu  [E]xit"
e2e_keys rc e
e2e_wait_exit rc 0
e2e_finish

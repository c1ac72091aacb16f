#!/usr/bin/env bash
# Terminals that are not xterm-like and locales that are not UTF-8, as a person meets them in tmux:
# a terminal that cannot address the cursor is refused by name, one without an alternate screen
# is left clear, and a locale whose codeset is not UTF-8 gets ASCII and line drawing in the same
# layout (unless --utf8 asks for UTF-8).
# Usage: terminal_kinds_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# kinds_start NAME ENV... -- ARGS...: like e2e_start at 80 x 25, with environment settings (TERM
# among them) in front of drelk.
kinds_start() {
  local name="$1"
  shift
  local settings=()
  while [ "$1" != "--" ]; do
    settings+=("$1")
    shift
  done
  shift
  local script="$E2E_TMP/$name.sh"
  {
    echo "cd '$PWD'"
    echo "stty -g > '$E2E_TMP/$name.before'"
    printf 'env'
    printf ' %q' "${settings[@]}" "$E2E_DRELK" "$@"
    echo " 2> '$E2E_TMP/$name.err'"
    echo "echo \$? > '$E2E_TMP/$name.status.tmp'"
    echo "stty -g > '$E2E_TMP/$name.after'"
    echo "mv '$E2E_TMP/$name.status.tmp' '$E2E_TMP/$name.status'"
    echo "exec sleep 600"
  } >"$script"
  e2e_tmux new-session -d -s "$name" -x 80 -y 25 "bash --norc --noprofile '$script'"
}

# Refused by name, with status 2: no cursor addressing, and a TERM terminfo does not know.
for refused in "dumb:cannot move the cursor" "nonesuch-term:is not a terminal terminfo knows"; do
  term="${refused%%:*}"
  kinds_start "refuse-$term" "TERM=$term" -- /S
  e2e_wait_exit "refuse-$term" 2
  grep -qF "TERM=$term" "$E2E_TMP/refuse-$term.err" || e2e_fail "TERM=$term: the message does not name it: $(cat "$E2E_TMP/refuse-$term.err")"
  grep -qF "${refused#*:}" "$E2E_TMP/refuse-$term.err" || e2e_fail "TERM=$term: $(cat "$E2E_TMP/refuse-$term.err")"
done

"$E2E_DRELK" --keys '' --dump text /S >"$E2E_TMP/menu.txt" || e2e_fail "headless dump failed"

# No alternate screen (vt100, vt102, linux): the same screen while drelk runs (with terminfo's
# padding worked out, never shown as "$<50>"), a clear one after it.
for term in vt100 vt102 linux; do
  kinds_start "$term" "TERM=$term" -- /S
  e2e_wait_screen "$term" "$E2E_TMP/menu.txt" || continue
  # A repaint from scratch, as after a resize: the clear and its padding again.
  e2e_tmux resize-window -t "$term" -x 81 -y 25
  e2e_tmux resize-window -t "$term" -x 80 -y 25
  e2e_wait_screen "$term" "$E2E_TMP/menu.txt"
  e2e_keys "$term" 5
  e2e_wait_exit "$term" 0
  [ -z "$(e2e_screen "$term")" ] || { e2e_fail "TERM=$term: the last screen stayed after drelk:"; e2e_screen "$term" >&2; }
done

# LC_ALL=C: ASCII and the terminal's line drawing; every row keeps its length in cells; no double
# lines, shades or blocks (the terminal has no way to show them in this codeset).
kinds_start ascii TERM=tmux-256color LC_ALL=C -- /S
e2e_wait_text ascii "CIRCUITS TO DRELK"
sleep 0.5
e2e_screen ascii >"$E2E_TMP/ascii.txt"
if grep -q '[═║╔╗╚╝░▒▓█▀▄]' "$E2E_TMP/ascii.txt"; then
  e2e_fail "LC_ALL=C: glyphs outside ASCII and line drawing:"
  cat "$E2E_TMP/ascii.txt" >&2
fi
# The lines go out in the terminal's alternate character set (SO ... SI under tmux-256color).
e2e_tmux capture-pane -e -p -t ascii | grep -q $'\x0e' || e2e_fail "LC_ALL=C: no line drawing through the alternate character set"
widths() { while IFS= read -r line; do printf '%s' "$line" | LC_ALL=C.UTF-8 wc -m; done <"$1"; }
diff <(widths "$E2E_TMP/menu.txt" | head -24) <(widths "$E2E_TMP/ascii.txt" | head -24) >/dev/null ||
  e2e_fail "LC_ALL=C: the layout changed"
e2e_keys ascii 5
e2e_wait_exit ascii 0

# --utf8 overrides the locale: the screen is the headless one again.
kinds_start forced TERM=tmux-256color LC_ALL=C -- /S --utf8
e2e_wait_screen forced "$E2E_TMP/menu.txt"
e2e_keys forced 5
e2e_wait_exit forced 0

e2e_finish

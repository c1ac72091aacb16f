#!/bin/bash
# Run by chroot_test.sh inside a minimal Debian, with the packages in /tmp/debs: drelk installed
# without its recommendations runs in the terminal, silent, and each way to the window or the
# fonts says what to install; with drelk-sdl installed too, the module's libraries are all there.
set -u
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
export DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 TERM=xterm-256color
unset DISPLAY WAYLAND_DISPLAY
cd /tmp/debs
apt-get install -y -q --no-install-recommends ./drelk_*.deb >/tmp/apt.log 2>&1 || {
  cat /tmp/apt.log >&2
  exit 1
}
for package in drelk-sdl console-setup-linux libsdl2-2.0-0; do
  installed "$package" && fail "$package came with drelk"
done
mkdir -p /tmp/run && cd /tmp/run || exit 1

# run NAME STATUS COMMAND...: COMMAND must end with STATUS; its output goes to NAME.out and NAME.err.
run() {
  local name=$1 status=$2
  shift 2
  timeout 60 "$@" >"$name.out" 2>"$name.err" </dev/null
  local got=$?
  [ "$got" = "$status" ] || fail "$name: status $got, not $status: $(cat "$name.err")"
}
# says NAME TEXT...: NAME's standard error holds every TEXT.
says() {
  local name=$1
  shift
  for text in "$@"; do
    grep -qF -- "$text" "$name.err" || fail "$name: standard error lacks '$text': $(cat "$name.err")"
  done
}

run version 0 drelk --version
grep -qx 'drelk [0-9.]*' version.out || fail "drelk --version printed: $(cat version.out)"
run headless 0 drelk /S --keys 9 --dump text
grep -q 'ELECTRONICS CALCULATOR' headless.out || fail "the headless main menu: $(cat headless.out)"
[ -s headless.err ] && fail "the headless run wrote to standard error: $(cat headless.err)"

# In a terminal (a pseudo-terminal of script(1), 80 x 25): the main menu, then item 5 ends drelk.
(sleep 3; printf 5; sleep 5) | timeout 60 script -qec 'stty rows 25 cols 80; drelk /S; echo "drelk ended: $?"' \
  /dev/null >terminal.out 2>&1
grep -q 'drelk ended: 0' terminal.out || fail "the terminal run did not end with status 0: $(cat -v terminal.out)"
grep -q 'AC Circuits' terminal.out || fail "the terminal run showed no main menu: $(cat -v terminal.out | head -c 2000)"
grep -q 'drelk:' terminal.out && fail "the terminal run said: $(grep -a 'drelk:' terminal.out)"

run window 2 drelk --window /S
says window "install drelk-sdl" "install console-setup-linux" "no display: set DISPLAY or run in a terminal"
run png 1 drelk /S --keys 1 --dump png --output menu.png
says png "install console-setup-linux"
[ -e menu.png ] && fail "a PNG dump without the fonts left menu.png"
mkdir saves
run f12 0 drelk /S --keys '{F12}' --save-dir saves
says f12 "install console-setup-linux"
[ -z "$(ls saves)" ] || fail "F12 without the fonts left files (a failed save leaves neither): $(ls saves)"

# With drelk-sdl, which brings SDL and the fonts: every library of the module is found, the PNG
# dump draws, and the window names only what is still missing, the display.
apt-get install -y -q --no-install-recommends /tmp/debs/drelk-sdl_*.deb >/tmp/apt.log 2>&1 || {
  cat /tmp/apt.log >&2
  exit 1
}
module=$(ls /usr/lib/*/drelk/drelk-sdl.so /usr/lib/drelk/drelk-sdl.so 2>/dev/null | head -1)
[ -n "$module" ] || fail "drelk-sdl installed no module"
ldd "$module" | grep -q 'not found' && fail "the module's libraries are missing: $(ldd "$module" | grep 'not found')"
run png-fonts 0 drelk /S --keys 1 --dump png --output menu.png
[ -s menu.png ] || fail "no PNG dump with the fonts"
run window-sdl 2 drelk --window /S
says window-sdl "no display: set DISPLAY or run in a terminal"
grep -q 'install' window-sdl.err && fail "with drelk-sdl, --window still asks to install: $(cat window-sdl.err)"

[ "$failures" -eq 0 ] || exit 1
echo "in the chroot: PASS"

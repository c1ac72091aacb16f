#!/usr/bin/env bash
# The Debian package made by cpack from this build: its file list holds the program, both screen
# libraries, the man page and the completion, and its control data names its dependencies.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/plain_lib.sh"
build=$(realpath "$1")

(cd "$build" && cpack -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$(ls "$tmp"/drelk_*_amd64.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { fail "no drelk_<version>_amd64.deb: $(ls "$tmp")"; exit 1; }
contents=$(dpkg-deb -c "$deb")
for file in bin/drelk share/drelk/LIB1AN.PSL share/drelk/LIB1BN.PSL share/man/man1/drelk.1 \
  share/bash-completion/completions/drelk share/doc/drelk/README.md lib/drelk/drelk-sdl.so \
  share/applications/drelk.desktop share/icons/hicolor/48x48/apps/drelk.png; do
  grep -qE "/$file\$" <<<"$contents" || fail "the package lacks $file"
done
info=$(dpkg-deb -I "$deb")
depends=$(grep '^ Depends:' <<<"$info")
for dependency in console-setup-linux libc6 libpng16-16; do
  grep -q "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
grep -q '^ Description: electronics calculator' <<<"$info" || fail "no description: $info"

plain_finish

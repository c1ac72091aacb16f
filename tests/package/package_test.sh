#!/usr/bin/env bash
# The Debian package made by cpack from this build: its file list holds the program, both screen
# libraries, the man page and the completion, and its control data names its dependencies; the plot
# module comes in a package of its own that drelk recommends.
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
grep -q '^ Recommends: drelk-plot' <<<"$info" || fail "drelk does not recommend drelk-plot: $info"
grep -q 'plplot' <<<"$depends" && fail "drelk itself depends on PLplot: $depends"

# The plot module in a package of its own, with PLplot and its cairo driver.
plot=$(ls "$tmp"/drelk-plot_*_amd64.deb 2>/dev/null | head -1)
[ -n "$plot" ] || { fail "no drelk-plot_<version>_amd64.deb: $(ls "$tmp")"; plain_finish; }
dpkg-deb -c "$plot" | grep -qE '/lib/drelk/drelk-plot\.so$' || fail "drelk-plot lacks lib/drelk/drelk-plot.so"
plot_depends=$(dpkg-deb -I "$plot" | grep '^ Depends:')
for dependency in "drelk (= " libplplot plplot-driver-cairo; do
  grep -qF "$dependency" <<<"$plot_depends" || fail "drelk-plot's Depends lacks $dependency: $plot_depends"
done

plain_finish

#!/usr/bin/env bash
# The Debian packages made by scripts/package.sh: drelk holds the program and what
# it reads, drelk-sdl the SDL module, drelk-plot the plot module; drelk needs neither SDL nor
# PLplot and only recommends the modules and the fonts; lintian finds no error and no warning.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/plain_lib.sh"
debs=$1
drelk_deb=$(ls "$debs"/drelk_*_amd64.deb 2>/dev/null | head -1)
sdl_deb=$(ls "$debs"/drelk-sdl_*_amd64.deb 2>/dev/null | head -1)
plot_deb=$(ls "$debs"/drelk-plot_*_amd64.deb 2>/dev/null | head -1)
[ -n "$drelk_deb" ] && [ -n "$sdl_deb" ] && [ -n "$plot_deb" ] ||
  { fail "no drelk, drelk-sdl and drelk-plot packages in $debs: $(ls "$debs")"; exit 1; }
deb_of() {
  case $1 in
    drelk-sdl) echo "$sdl_deb" ;;
    drelk-plot) echo "$plot_deb" ;;
    *) echo "$drelk_deb" ;;
  esac
}

# package | files it must hold (under /usr) | files it must not hold
while IFS='|' read -r package must must_not; do
  deb=$(deb_of "$package")
  contents=$(dpkg-deb -c "$deb")
  for file in $must; do
    grep -qE "\./usr/$file\$" <<<"$contents" || fail "$package lacks /usr/$file"
  done
  for file in $must_not; do
    grep -qE "/$file\$" <<<"$contents" && fail "$package holds $file"
  done
done <<'TABLE'
drelk|bin/drelk share/drelk/LIB1AN.PSL share/drelk/LIB1BN.PSL share/man/man1/drelk.1.gz share/bash-completion/completions/drelk share/doc/drelk/README.md share/doc/drelk/copyright share/doc/drelk/changelog.gz share/applications/drelk.desktop share/icons/hicolor/48x48/apps/drelk.png|drelk-sdl.so drelk-plot.so drelk.1
drelk-sdl|lib/.*drelk/drelk-sdl.so share/doc/drelk-sdl/copyright share/doc/drelk-sdl/changelog.gz|bin/drelk LIB1AN.PSL
drelk-plot|lib/.*drelk/drelk-plot.so share/doc/drelk-plot/copyright share/doc/drelk-plot/changelog.gz|bin/drelk drelk-sdl.so
TABLE

field() { dpkg-deb -f "$1" "$2"; }
version=$(field "$drelk_deb" Version)
# package | field | must hold (comma-separated) | must not hold
while IFS='|' read -r package name wanted unwanted; do
  deb=$(deb_of "$package")
  value=$(field "$deb" "$name")
  IFS=, read -ra items <<<"$wanted"
  for item in "${items[@]}"; do
    item=${item//@VERSION@/$version}
    grep -qF -- "$item" <<<"$value" || fail "$package's $name lacks '$item': $value"
  done
  [ -n "$unwanted" ] && grep -qE -- "$unwanted" <<<"$value" && fail "$package's $name holds $unwanted: $value"
done <<'TABLE'
drelk|Depends|libc6,libpng16-16,libtinfo6|sdl|console-setup|plplot
drelk|Recommends|drelk-sdl (= @VERSION@),drelk-plot (= @VERSION@),console-setup-linux|
drelk-plot|Depends|drelk (= @VERSION@),libplplot,plplot-driver-cairo|
drelk-sdl|Depends|drelk (= @VERSION@),libsdl2-2.0-0,console-setup-linux|
drelk|Description|electronics calculator,drelk-sdl|
TABLE
[ "$(field "$sdl_deb" Version)" = "$version" ] || fail "drelk-sdl's version is not drelk's $version"
[ "$(field "$plot_deb" Version)" = "$version" ] || fail "drelk-plot's version is not drelk's $version"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --tag-display-limit 0 "$drelk_deb" "$sdl_deb" "$plot_deb" >"$tmp/lintian.txt" 2>&1 ||
    fail "lintian:
$(cat "$tmp/lintian.txt")"
else
  fail "lintian is not installed (bash scripts/setup.sh installs it)"
fi

plain_finish

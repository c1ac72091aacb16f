#!/usr/bin/env bash
# Builds drelk for /usr in build-package/ (or in $DRELK_PACKAGE_BUILD, as the package tests do)
# and makes the Debian packages drelk_<version>_amd64.deb, drelk-sdl_<version>_amd64.deb and
# drelk-plot_<version>_amd64.deb there.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DRELK_PACKAGE_BUILD:-$top/build-package}
bash "$top/scripts/setup.sh"
echo "package: building drelk for /usr in $build" >&2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DDRELK_TESTS=OFF -DDRELK_BENCH=OFF && cmake --build "$build" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "package: the build failed" >&2
  exit 1
fi
cd "$build"
rm -f drelk*.deb
cpack -G DEB >"$log" 2>&1 || { cat "$log" >&2; echo "package: cpack failed" >&2; exit 1; }
ls "$build"/drelk*.deb

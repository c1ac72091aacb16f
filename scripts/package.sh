#!/usr/bin/env bash
# Builds drelk for /usr in build-package/ and makes the Debian packages drelk_<version>_amd64.deb
# and drelk-plot_<version>_amd64.deb (the plot module, which drelk recommends) there.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
echo "package: building drelk for /usr in build-package/" >&2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$top" -B "$top/build-package" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DDRELK_TESTS=OFF -DDRELK_BENCH=OFF && cmake --build "$top/build-package" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "package: the build failed" >&2
  exit 1
fi
cd "$top/build-package"
cpack -G DEB
ls "$top"/build-package/drelk_*.deb "$top"/build-package/drelk-plot_*.deb

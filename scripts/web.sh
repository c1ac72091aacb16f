#!/usr/bin/env bash
# Builds drelk for web browsers with Debian's emscripten, offline:
#   build-web/site/       index.html, the page's scripts, drelk.js, drelk.wasm, the two libraries,
#                         the app's manifest and icons, the README as HTML and the service worker,
#                         for any web server;
#   build-web/site-file/  the same page with the module and the libraries inside drelk.js, to
#                         open from disk (a file:// page can fetch nothing).
# The screen-library packer, the glyph-table writer and the icon painter run natively, so they are
# built first, in build-web/native (or taken from the native build folder named by DRELK_HOST_TOOLS).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${DRELK_WEB_BUILD:-$top/build-web}
jobs=${DRELK_JOBS:-8}
bash "$top/scripts/setup.sh"

tools=${DRELK_HOST_TOOLS:-}
if [ -z "$tools" ]; then
  tools=$out/native
  cmake -S "$top" -B "$tools" -DCMAKE_BUILD_TYPE=Release -DDRELK_TESTS=OFF -DDRELK_BENCH=OFF >/dev/null
  cmake --build "$tools" --target drelk_pack drelk_glyph_table drelk_icon -j "$jobs"
fi

# Debian's emcc runs on Debian's Python and finds its JavaScript tools among Debian's Node
# modules; another Python or Node first on the PATH (pyenv, nvm) lacks them.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=Release -DDRELK_HOST_TOOLS="$tools" >/dev/null
cmake --build "$out" -j "$jobs"
echo "web: the site is in $out/site (serve it) and $out/site-file (open index.html from disk)"

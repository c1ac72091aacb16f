#!/usr/bin/env bash
# The packages in a minimal Debian (mmdebstrap's apt variant, from the apt sources configured
# here): tests/package/in_chroot.sh installs drelk with `apt-get install --no-install-recommends`
# and runs it there. Needs root (for the chroot) and the Debian mirror; skipped (77) without root
# or mmdebstrap.
set -euo pipefail
debs=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "$(id -u)" -ne 0 ] || ! command -v mmdebstrap >/dev/null; then
  echo "SKIP: the chroot test needs root and mmdebstrap" >&2
  exit 77
fi
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$debs"/drelk_*_amd64.deb "$debs"/drelk-sdl_*_amd64.deb "$here/in_chroot.sh" "$tmp/"
# The chroot is thrown away (/dev/null as the target): only the hooks' status counts. The Debian
# packages it downloads are kept in a cache beside the packages under test for the next run.
cache="$debs/apt-cache"
mkdir -p "$cache"
mmdebstrap --variant=apt --mode=root --quiet --skip=cleanup/apt/lists --skip=essential/unlink \
  --setup-hook='mkdir -p "$1/var/cache/apt/archives/"' \
  --setup-hook="sync-in $cache /var/cache/apt/archives/" \
  --customize-hook="mkdir -p \"\$1/tmp/debs\" && cp $tmp/*.deb $tmp/in_chroot.sh \"\$1/tmp/debs/\"" \
  --customize-hook='chroot "$1" bash /tmp/debs/in_chroot.sh' \
  --customize-hook="sync-out /var/cache/apt/archives $cache" \
  "$suite" /dev/null
echo PASS

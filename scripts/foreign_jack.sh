#!/usr/bin/env bash
# The JACK server of another processor's Debian architecture, unpacked into a folder for the live tests of a
# cross build: jackd2 of that architecture cannot be installed beside the machine's own, and a client of one
# processor cannot talk to a server of the other. The packages come from apt-get download, the ones the
# machine has not installed for that architecture with them; a folder that already holds jackd is kept.
#
#   bash scripts/foreign_jack.sh <GNU triplet, e.g. aarch64-linux-gnu> <folder>
set -euo pipefail
triplet="${1:?usage: foreign_jack.sh <GNU triplet> <folder>}"
folder="$(realpath -m "${2:?foreign_jack.sh: no folder given}")"
[ -x "$folder/usr/bin/jackd" ] && exit 0
arch=$(dpkg-architecture -t "$triplet" -qDEB_HOST_ARCH 2>/dev/null)

# jackd and jack_lsp, and what jackd links beyond the client library (which the -dev packages bring).
packages=(jackd2 libjack-jackd2-0 libsystemd0 libdbus-1-3 libcap2 libgcrypt20 libgpg-error0 liblz4-1 liblzma5
  libzstd1 libdb5.3)
download=$(mktemp -d)
chmod 0777 "$download" # apt fetches as its own user
trap 'rm -rf "$download"' EXIT
(cd "$download" && apt-get download -qq "${packages[@]/%/:$arch}")
mkdir -p "$folder"
for deb in "$download"/*.deb; do
  dpkg-deb -x "$deb" "$folder"
done
echo "foreign_jack.sh: $folder/usr/bin/jackd ($arch)"

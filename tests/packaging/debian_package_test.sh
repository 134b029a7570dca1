#!/usr/bin/env bash
# The Debian package as a user meets it, without installing it here: it holds the bundle under
# /usr/lib/vst3 (with the module of its architecture only) and its documents, depends on the libraries the
# module links, unpacks into a bundle the module tests of its processor's build load (another processor's
# under its emulator), and lintian finds no error in it.
#
#   bash tests/packaging/debian_package_test.sh <package>
set -euo pipefail
cd "$(dirname "$0")/../.."
deb="$(realpath "${1:?usage: debian_package_test.sh <package>}")"
fail() {
  echo "debian_package_test: $*" >&2
  exit 1
}

# What it installs: the bundle in the system's VST 3 folder, the copyright and changelog, nothing else.
bundle=./usr/lib/vst3/qeb_cc_lissor.vst3
doc=./usr/share/doc/qeb-cc-lissor
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }')
arch=$(dpkg-deb -f "$deb" Architecture)
processor=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)
[ "$(basename "$deb")" = "qeb-cc-lissor_$(dpkg-deb -f "$deb" Version)_$arch.deb" ] || fail "$deb is not named for $arch"
if grep -E '/Contents/[^/]+-linux/' <<<"$files" | grep -vF "/Contents/$processor-linux/"; then
  fail "the modules above are not of the package's architecture $arch"
fi
for file in "$bundle/Contents/$processor-linux/qeb_cc_lissor.so" "$bundle/Contents/Resources/moduleinfo.json" \
  "$bundle/Contents/Resources/Fonts/Roboto-Regular.ttf" "$bundle/Contents/Resources/LICENSE.txt" \
  "$bundle/Contents/Resources/Roboto-LICENSE.txt" "$doc/copyright" "$doc/changelog.gz"; do
  grep -qxF "$file" <<<"$files" || fail "no $file in the package"
done
if grep -vE "^($bundle|$doc)/" <<<"$files"; then fail "the files above lie outside $bundle and $doc"; fi

# Depends names what the module links, from dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
packages=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for library in libc6 libstdc++6 libcairo2 libpango-1.0-0 libfontconfig1 libxcb1; do
  grep -qxF "$library" <<<"$packages" || fail "Depends ($depends) lacks $library"
done
[ "$(dpkg-deb -f "$deb" Section)" = sound ] || fail "the section is not sound"

# Unpacked into a scratch root, the bundle passes the Linux module tests.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
system=$processor
[ "$processor" = "$(uname -m)" ] && system=linux
bash tests/module/run_on_bundle.sh "$system" "$root/usr/lib/vst3/qeb_cc_lissor.vst3"

# Lintian: errors fail; the warnings it still gives are printed.
lintian --fail-on error "$deb" ||
  fail "lintian finds errors in $deb"
echo "debian_package_test: $deb installs the bundle into /usr/lib/vst3, loads, and lintian finds no error"

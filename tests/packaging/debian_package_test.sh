#!/usr/bin/env bash
# The Debian package as a user meets it, without installing it here: it holds the bundle under
# /usr/lib/vst3 (with the module of its architecture only), the LV2 bundle of that processor under
# /usr/lib/lv2 and its documents, depends on the libraries the modules link, unpacks into a bundle the module
# tests of its processor's build load (another processor's under its emulator), and lintian finds no error.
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
lv2=./usr/lib/lv2/qeb_cc_lissor.lv2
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
  "$bundle/Contents/Resources/Roboto-LICENSE.txt" "$lv2/manifest.ttl" "$lv2/qeb_cc_lissor.ttl" \
  "$lv2/qeb_cc_lissor.so" "$lv2/Resources/Fonts/Roboto-Regular.ttf" "$lv2/Resources/LICENSE.txt" \
  "$lv2/Resources/Roboto-LICENSE.txt" "$doc/copyright" "$doc/changelog.gz"; do
  grep -qxF "$file" <<<"$files" || fail "no $file in the package"
done
if grep -vE "^($bundle|$lv2|$doc)/" <<<"$files"; then fail "the files above lie outside $bundle, $lv2 and $doc"; fi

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
# The LV2 module is of the package's processor too.
lv2_machine=$(readelf -h "$root/usr/lib/lv2/qeb_cc_lissor.lv2/qeb_cc_lissor.so" | sed -n 's/^ *Machine: *//p')
case "$processor:$lv2_machine" in
  x86_64:*X86-64* | aarch64:AArch64) ;;
  *) fail "the LV2 module is for $lv2_machine, the package for $arch" ;;
esac
# ... and the LV2 bundle validates and lists as lilv finds it in /usr/lib/lv2.
bash tests/lv2/validate.sh "$root/usr/lib/lv2/qeb_cc_lissor.lv2" >/dev/null || fail "lv2_validate fails on $lv2"
LV2_PATH="$root/usr/lib/lv2" lv2ls | grep -qxF urn:qeb:cc-lissor || fail "lv2ls does not list urn:qeb:cc-lissor"

# Lintian: errors fail; the warnings it still gives are printed.
lintian --fail-on error "$deb" ||
  fail "lintian finds errors in $deb"
echo "debian_package_test: $deb installs the bundles into /usr/lib/vst3 and /usr/lib/lv2, loads, and lintian finds no error"

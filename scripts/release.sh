#!/usr/bin/env bash
# The release, in out/: the bundles and their archives with the debug-symbols archive (scripts/bundle.sh),
# a Debian package per Linux processor (amd64, arm64), the Windows installer, and SHA256SUMS over all of
# them. The three builds must exist (bash scripts/test.sh, then bash scripts/test.sh aarch64). --test tries
# each as a user meets it: the bundles' module tests and debug files, the checksums, each package unpacked
# and checked by lintian, the installer in a fresh Wine prefix.
#
#   bash scripts/release.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."
test=()
[ "${1:-}" = "--test" ] && test=(--test)

bash scripts/bundle.sh "${test[@]}"

# The product's identity, as the build read it from source/product/cc_lissor_identity.cmake.
identity() { sed -n "s/^QEB_CC_LISSOR_$1:INTERNAL=//p" build/release/CMakeCache.txt; }
name=$(identity BUNDLE_NAME)
out=out
version=$(identity VERSION)
# One Debian package per Linux processor, from that processor's bundle.
debs=()
for bundle in "$out"/bundle/linux-*/"$name.vst3"; do
  case "$bundle" in */linux-windows/*) continue ;; esac
  debs+=("$(bash packaging/deb/make_package.sh "$bundle" "$version" "$out")")
done
installer="$out/$name-$version-windows-x64-setup.exe"
# makensis reads the script's paths from the script's folder: every path it gets is absolute.
makensis -V2 -DVERSION="$version" -DPRODUCT="$(identity NAME)" -DPUBLISHER="$(identity VENDOR)" -DBUNDLE_NAME="$name" \
  -DBUNDLE="$PWD/$out/bundle/windows-x64/$name.vst3" -DLICENSE="$PWD/LICENSE" \
  -DOUTFILE="$PWD/$installer" packaging/nsis/$name.nsi

downloads=("$(basename "$installer")")
for deb in "${debs[@]}"; do
  downloads+=("$(basename "$deb")")
done
for systems in linux-x86_64 linux-aarch64 windows-x64 linux-windows debug-symbols; do
  downloads+=("$name-$version-$systems.zip")
done
(cd "$out" && sha256sum "${downloads[@]}" >SHA256SUMS)
echo "release.sh: $out/SHA256SUMS"
sed 's/^/  /' "$out/SHA256SUMS"

[ ${#test[@]} -gt 0 ] || exit 0
(cd "$out" && sha256sum --quiet -c SHA256SUMS)
for deb in "${debs[@]}"; do
  bash tests/packaging/debian_package_test.sh "$deb"
done
bash tests/packaging/windows_installer_test.sh "$installer" "$out/bundle/windows-x64/$name.vst3"
echo "release.sh: the bundles, the package and the installer pass their tests"

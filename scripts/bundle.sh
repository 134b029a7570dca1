#!/usr/bin/env bash
# The release bundles: the Linux bundle (build/release), the Windows bundle (build/windows), and the two in
# one qeb_cc_lissor.vst3 with one Resources folder, each as an archive in out/. The builds must exist
# (scripts/test.sh makes both); --test runs both systems' module tests on the two-system bundle.
#
#   bash scripts/bundle.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."

name=qeb_cc_lissor
linux=build/release/$name.vst3
windows=build/windows/$name.vst3
out=out
both=$out/bundle/$name.vst3

for bundle in "$linux" "$windows"; do
  if [ ! -d "$bundle/Contents/Resources" ]; then
    echo "bundle.sh: no $bundle; build it first (bash scripts/test.sh, or the release and windows presets)" >&2
    exit 1
  fi
done

# The version is the build's, from project(VERSION ...); both builds must be of the same one.
version_of() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"; }
version=$(version_of build/release)
if [ "$version" != "$(version_of build/windows)" ]; then
  echo "bundle.sh: build/release is $version, build/windows $(version_of build/windows)" >&2
  exit 1
fi

# One Resources folder serves both modules: it has to be the same in both builds (moduleinfo.json names the
# classes the same way on both systems).
if ! diff -r "$linux/Contents/Resources" "$windows/Contents/Resources" >/dev/null; then
  echo "bundle.sh: the two builds' Resources differ:" >&2
  diff -r "$linux/Contents/Resources" "$windows/Contents/Resources" >&2 || true
  exit 1
fi

rm -rf "$both"
mkdir -p "$both/Contents"
cp -R "$linux/Contents/Resources" "$linux/Contents/x86_64-linux" "$windows/Contents/x86_64-win" "$both/Contents/"

# archive <file> <folder holding the bundle>: the bundle folder at the archive's top, as it is installed.
archive() {
  local file="$1" folder="$2"
  rm -f "$file"
  (cd "$folder" && cmake -E tar cf "$OLDPWD/$file" --format=zip "$name.vst3")
}
archive "$out/$name-$version-linux-x86_64.zip" build/release
archive "$out/$name-$version-windows-x64.zip" build/windows
archive "$out/$name-$version-linux-windows.zip" "$out/bundle"

echo "bundle.sh: $both"
(cd "$out/bundle" && find "$name.vst3" -type f | sort | sed 's/^/  /')
for file in "$out/$name-$version"-*.zip; do
  echo "bundle.sh: $file"
done

if [ "${1:-}" = "--test" ]; then
  # The module tests of each build, loading the two-system bundle instead of their own.
  export KIV_TEST_BUNDLE="$PWD/$both"
  tests=(module_factory_test module_bundle_test module_end_to_end_test)
  for t in "${tests[@]}"; do
    build/release/tests/module/$t --gtest_brief=1
  done
  windows_module_tests() {
    for t in "${tests[@]}"; do
      bash scripts/wine.sh run build/windows/wineprefix build/windows/tests/module/$t.exe --gtest_brief=1 | tr -d '\r'
    done
  }
  windows_module_tests
  # ... and installed where Windows hosts look, a folder whose path has spaces.
  bash scripts/wine.sh prepare build/windows/wineprefix
  vst3="build/windows/wineprefix/drive_c/Program Files/Common Files/VST3"
  rm -rf "$vst3/$name.vst3"
  mkdir -p "$vst3"
  cp -R "$both" "$vst3/"
  export KIV_TEST_BUNDLE="C:\\Program Files\\Common Files\\VST3\\$name.vst3"
  windows_module_tests
  rm -rf "$vst3/$name.vst3"
  echo "bundle.sh: both systems' module tests pass on $both, the Windows ones also installed in C:\\Program Files"
fi

#!/usr/bin/env bash
# The release bundles, with stripped modules: one Linux bundle per processor (x86_64 from build/release,
# aarch64 from build/aarch64) with the LV2 bundle of that processor beside it, the Windows bundle (from
# build/windows), and the three VST 3 modules in one qeb_cc_lissor.vst3 with one Resources folder. Each is
# in out/bundle/<systems>/ and as an archive in out/; the modules' debug information is in the debug-symbols
# archive. The builds must exist (bash scripts/test.sh, then bash scripts/test.sh aarch64); --test checks
# that the debug files match the modules, validates the LV2 bundles, and runs each build's module tests on
# the all-systems bundle.
#
#   bash scripts/bundle.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."

name=qeb_cc_lissor
out=out
# The Linux builds, the machine's own first; each bundle's architecture folder is the one its build made.
linux_builds=(build/release build/aarch64)
windows_build=build/windows
builds=("${linux_builds[@]}" "$windows_build")

for build in "${linux_builds[@]}"; do
  if [ ! -f "$build/lv2/$name.lv2/manifest.ttl" ]; then
    echo "bundle.sh: no $build/lv2/$name.lv2; build it first (bash scripts/test.sh, or the release and aarch64" \
      "presets)" >&2
    exit 1
  fi
done
for build in "${builds[@]}"; do
  if [ ! -d "$build/$name.vst3/Contents/Resources" ]; then
    echo "bundle.sh: no $build/$name.vst3; build it first (bash scripts/test.sh, or the release, aarch64 and" \
      "windows presets)" >&2
    exit 1
  fi
done
# architecture_of <build>: the folder its bundle keeps its module in (x86_64-linux, aarch64-linux, x86_64-win).
architecture_of() {
  local folder
  for folder in "$1/$name.vst3/Contents"/*-linux "$1/$name.vst3/Contents"/*-win; do
    if [ -d "$folder" ]; then basename "$folder"; fi
  done
}
# tools_of <architecture>: the binutils prefix for its modules: the machine's own, a cross one, or mingw-w64's.
tools_of() {
  case "$1" in
    "$(uname -m)-linux") echo "" ;;
    *-linux) echo "${1%-linux}-linux-gnu-" ;;
    x86_64-win) echo "x86_64-w64-mingw32-" ;;
  esac
}

# The version is the build's, from project(VERSION ...); every build must be of the same one.
version_of() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"; }
version=$(version_of build/release)
for build in "${builds[@]}"; do
  if [ "$version" != "$(version_of "$build")" ]; then
    echo "bundle.sh: build/release is $version, $build $(version_of "$build")" >&2
    exit 1
  fi
done

# One Resources folder serves every module: it has to be the same in every build (moduleinfo.json names the
# classes the same way on every system).
for build in "${builds[@]}"; do
  if ! diff -r build/release/$name.vst3/Contents/Resources "$build/$name.vst3/Contents/Resources" >/dev/null; then
    echo "bundle.sh: the Resources of build/release and $build differ:" >&2
    diff -r build/release/$name.vst3/Contents/Resources "$build/$name.vst3/Contents/Resources" >&2 || true
    exit 1
  fi
done

# linux_systems_of <build>: its folder under out/bundle (linux-x86_64, linux-aarch64).
linux_systems_of() {
  local architecture
  architecture=$(architecture_of "$1")
  echo "linux-${architecture%-linux}"
}

# module_of <build>: the module's path in its bundle.
module_of() {
  local architecture
  architecture=$(architecture_of "$1")
  (cd "$1/$name.vst3" && ls -- Contents/"$architecture"/$name.*)
}

# strip_module <build>: its module, stripped, into every release bundle that holds it; its debug information
# into the debug-symbols tree at the same path, with a .debug suffix and named by the stripped module's debug
# link, so that a debugger finds it beside the installed module.
strip_module() {
  local module built objcopy
  module=$(module_of "$1")
  built="$1/$name.vst3/$module"
  objcopy="$(tools_of "$(architecture_of "$1")")objcopy"
  local debug="$symbols/$name.vst3/$module.debug"
  mkdir -p "$(dirname "$debug")"
  "$objcopy" --only-keep-debug "$built" "$debug"
  chmod 0644 "$debug"
  local first=""
  for bundle in "$out"/bundle/*/"$name.vst3"; do
    [ -d "$(dirname "$bundle/$module")" ] || continue
    if [ -z "$first" ]; then
      "$objcopy" --strip-unneeded --remove-section=.comment --remove-section=.note \
        --add-gnu-debuglink="$debug" "$built" "$bundle/$module"
      first="$bundle/$module"
    else
      cp "$first" "$bundle/$module"
    fi
  done
}

# The bundles as the builds laid them out, then their modules replaced by the stripped ones.
rm -rf "$out/bundle" "$out/debug-symbols"
symbols=$out/debug-symbols
archives=()
for build in "${linux_builds[@]}"; do
  archives+=("$(linux_systems_of "$build")")
  mkdir -p "$out/bundle/$(linux_systems_of "$build")"
  cp -R "$build/$name.vst3" "$out/bundle/$(linux_systems_of "$build")/"
done
archives+=(windows-x64 linux-windows)
mkdir -p "$out/bundle/windows-x64" "$out/bundle/linux-windows/$name.vst3/Contents"
cp -R "$windows_build/$name.vst3" "$out/bundle/windows-x64/"
cp -R build/release/$name.vst3/Contents/Resources "$out/bundle/linux-windows/$name.vst3/Contents/"
for build in "${builds[@]}"; do
  cp -R "$build/$name.vst3/Contents/$(architecture_of "$build")" "$out/bundle/linux-windows/$name.vst3/Contents/"
done
for build in "${builds[@]}"; do
  strip_module "$build"
done

# lv2_debug_of <build>: the LV2 module's debug file in the debug-symbols tree. Each processor's has a name of
# its own (qeb_cc_lissor.so.<architecture>.debug), as an LV2 bundle holds one module and the debug files of
# all of them lie side by side in qeb_cc_lissor.lv2/.
lv2_debug_of() { echo "$symbols/$name.lv2/$name.so.$(architecture_of "$1").debug"; }

# Each Linux build's LV2 bundle beside its VST 3 bundle, its module stripped the same way.
for build in "${linux_builds[@]}"; do
  lv2="$build/lv2/$name.lv2"
  objcopy="$(tools_of "$(architecture_of "$build")")objcopy"
  mkdir -p "$symbols/$name.lv2"
  cp -R "$lv2" "$out/bundle/$(linux_systems_of "$build")/"
  "$objcopy" --only-keep-debug "$lv2/$name.so" "$(lv2_debug_of "$build")"
  chmod 0644 "$(lv2_debug_of "$build")"
  "$objcopy" --strip-unneeded --remove-section=.comment --remove-section=.note \
    --add-gnu-debuglink="$(lv2_debug_of "$build")" "$lv2/$name.so" "$out/bundle/$(linux_systems_of "$build")/$name.lv2/$name.so"
done

# archive <file> <folder holding the bundle folder>: that folder at the archive's top, as it is installed.
archive() {
  local file="$1" folder="$2"
  rm -f "$file"
  local bundles=("$name.vst3")
  [ -d "$folder/$name.lv2" ] && bundles+=("$name.lv2")
  (cd "$folder" && cmake -E tar cf "$OLDPWD/$file" --format=zip "${bundles[@]}")
}
for systems in "${archives[@]}"; do
  archive "$out/$name-$version-$systems.zip" "$out/bundle/$systems"
done
archive "$out/$name-$version-debug-symbols.zip" "$symbols"

for bundle in "$out"/bundle/*/"$name.vst3"; do
  echo "bundle.sh: $bundle"
done
(cd "$out/bundle/linux-windows" && find "$name.vst3" -type f | sort | sed 's/^/  /')
for file in "$out/$name-$version"-*.zip; do
  echo "bundle.sh: $file"
done

[ "${1:-}" = "--test" ] || exit 0

# check_debug_file <build>: the stripped module's debug link names its debug file with that file's CRC (the
# same CRC-32 as gzip's trailer), and the debug file tells the source line of an exported function, as it
# would for an address in a crash report.
check_debug_file() {
  local tools module
  tools=$(tools_of "$(architecture_of "$1")")
  module=$(module_of "$1")
  local stripped="$out/bundle/linux-windows/$name.vst3/$module" debug="$symbols/$name.vst3/$module.debug"
  local link
  link=$(mktemp)
  "${tools}objcopy" --dump-section .gnu_debuglink="$link" "$stripped"
  if [ "$(head -c -4 "$link" | tr -d '\0')" != "$(basename "$debug")" ] ||
    ! cmp -s <(tail -c 4 "$link") <(gzip -c "$debug" | tail -c 8 | head -c 4); then
    echo "bundle.sh: $stripped links to no debug file, or to another than $debug" >&2
    exit 1
  fi
  rm -f "$link"
  if "${tools}objdump" -h "$stripped" | grep -q '\.debug_'; then
    echo "bundle.sh: $stripped still holds debug information" >&2
    exit 1
  fi
  local address line
  address=$("${tools}nm" "$debug" | awk '$3 == "GetPluginFactory" { print $1 }')
  line=$("${tools}addr2line" -e "$debug" "0x$address")
  case "$line" in
    */source/module/get_plugin_factory.cpp:[0-9]*) echo "bundle.sh: $module: GetPluginFactory is $line" ;;
    *)
      echo "bundle.sh: $debug places GetPluginFactory at '$line'" >&2
      exit 1
      ;;
  esac
}
for build in "${builds[@]}"; do
  check_debug_file "$build"
done
# The LV2 modules': their debug links, no debug sections left, lv2_descriptor's source line, and each
# bundle's description valid.
for build in "${linux_builds[@]}"; do
  tools=$(tools_of "$(architecture_of "$build")")
  lv2_stripped="$out/bundle/$(linux_systems_of "$build")/$name.lv2/$name.so"
  "${tools}objdump" -h "$lv2_stripped" | grep -q '\.gnu_debuglink' || {
    echo "bundle.sh: $lv2_stripped has no debug link" >&2
    exit 1
  }
  if "${tools}objdump" -h "$lv2_stripped" | grep -q '\.debug_'; then
    echo "bundle.sh: $lv2_stripped still holds debug information" >&2
    exit 1
  fi
  lv2_debug=$(lv2_debug_of "$build")
  line=$("${tools}addr2line" -e "$lv2_debug" "0x$("${tools}nm" "$lv2_debug" | awk '$3 == "lv2_descriptor" { print $1 }')")
  case "$line" in
    */source/lv2/lv2_plugin_entry.cpp:[0-9]*) echo "bundle.sh: $lv2_stripped: lv2_descriptor is $line" ;;
    *)
      echo "bundle.sh: $lv2_debug places lv2_descriptor at '$line'" >&2
      exit 1
      ;;
  esac
  bash tests/lv2/validate.sh "$out/bundle/$(linux_systems_of "$build")/$name.lv2" >/dev/null
done

# The module tests of each build, loading the stripped all-systems bundle instead of their own.
all="$PWD/$out/bundle/linux-windows/$name.vst3"
bash tests/module/run_on_bundle.sh linux "$all"
bash tests/module/run_on_bundle.sh aarch64 "$all"
bash tests/module/run_on_bundle.sh windows "$all" build/windows/wineprefix
echo "bundle.sh: every build's module tests pass on $all"

#!/usr/bin/env bash
# The release bundles, with stripped modules: the Linux bundle (from build/release) with the LV2 bundle beside
# it, the Windows bundle (from build/windows), and the two VST 3 modules in one qeb_cc_lissor.vst3 with one
# Resources folder, each in out/bundle/<systems>/ and as an archive in out/; the modules' debug information in the debug-symbols
# archive. The builds must exist (scripts/test.sh makes both); --test checks that the debug files match the
# modules and runs both systems' module tests on the two-system bundle.
#
#   bash scripts/bundle.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."

name=qeb_cc_lissor
linux=build/release/$name.vst3
lv2=build/release/lv2/$name.lv2
windows=build/windows/$name.vst3
out=out
linux_module=Contents/x86_64-linux/$name.so
windows_module=Contents/x86_64-win/$name.vst3

if [ ! -f "$lv2/manifest.ttl" ]; then
  echo "bundle.sh: no $lv2; build it first (bash scripts/test.sh, or the release preset)" >&2
  exit 1
fi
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

# strip_module <objcopy> <module path in the bundle>: the built module, stripped, into every release bundle
# that holds it; its debug information into the debug-symbols tree at the same path, with a .debug suffix
# and named by the stripped module's debug link, so that a debugger finds it beside the installed module.
strip_module() {
  local objcopy="$1" module="$2" built
  case "$module" in
    */x86_64-linux/*) built="$linux/$module" ;;
    *) built="$windows/$module" ;;
  esac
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
mkdir -p "$out/bundle/linux-x86_64" "$out/bundle/windows-x64" "$out/bundle/linux-windows/$name.vst3/Contents"
cp -R "$linux" "$out/bundle/linux-x86_64/"
cp -R "$windows" "$out/bundle/windows-x64/"
cp -R "$linux/Contents/Resources" "$linux/Contents/x86_64-linux" "$windows/Contents/x86_64-win" \
  "$out/bundle/linux-windows/$name.vst3/Contents/"
strip_module objcopy "$linux_module"
strip_module x86_64-w64-mingw32-objcopy "$windows_module"

# The LV2 bundle beside the Linux VST 3 bundle, its module stripped the same way, its debug file at
# qeb_cc_lissor.lv2/qeb_cc_lissor.so.debug in the debug-symbols tree.
cp -R "$lv2" "$out/bundle/linux-x86_64/"
mkdir -p "$symbols/$name.lv2"
objcopy --only-keep-debug "$lv2/$name.so" "$symbols/$name.lv2/$name.so.debug"
chmod 0644 "$symbols/$name.lv2/$name.so.debug"
objcopy --strip-unneeded --remove-section=.comment --remove-section=.note \
  --add-gnu-debuglink="$symbols/$name.lv2/$name.so.debug" "$lv2/$name.so" "$out/bundle/linux-x86_64/$name.lv2/$name.so"

# archive <file> <folder holding the bundle folder>: that folder at the archive's top, as it is installed.
archive() {
  local file="$1" folder="$2"
  rm -f "$file"
  local bundles=("$name.vst3")
  [ -d "$folder/$name.lv2" ] && bundles+=("$name.lv2")
  (cd "$folder" && cmake -E tar cf "$OLDPWD/$file" --format=zip "${bundles[@]}")
}
for systems in linux-x86_64 windows-x64 linux-windows; do
  archive "$out/$name-$version-$systems.zip" "$out/bundle/$systems"
done
archive "$out/$name-$version-debug-symbols.zip" "$symbols"

for systems in linux-x86_64 windows-x64 linux-windows; do
  echo "bundle.sh: $out/bundle/$systems/$name.vst3"
done
(cd "$out/bundle/linux-windows" && find "$name.vst3" -type f | sort | sed 's/^/  /')
for file in "$out/$name-$version"-*.zip; do
  echo "bundle.sh: $file"
done

[ "${1:-}" = "--test" ] || exit 0

# check_debug_file <tool prefix> <module path in the bundle>: the stripped module's debug link names its
# debug file with that file's CRC (the same CRC-32 as gzip's trailer), and the debug file tells the source
# line of an exported function, as it would for an address in a crash report.
check_debug_file() {
  local tools="$1" module="$2"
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
check_debug_file "" "$linux_module"
# The LV2 module's: its debug link, no debug sections left, and lv2_descriptor's source line.
lv2_stripped="$out/bundle/linux-x86_64/$name.lv2/$name.so"
objdump -h "$lv2_stripped" | grep -q '\.gnu_debuglink' || { echo "bundle.sh: $lv2_stripped has no debug link" >&2; exit 1; }
if objdump -h "$lv2_stripped" | grep -q '\.debug_'; then
  echo "bundle.sh: $lv2_stripped still holds debug information" >&2
  exit 1
fi
lv2_debug="$symbols/$name.lv2/$name.so.debug"
line=$(addr2line -e "$lv2_debug" "0x$(nm "$lv2_debug" | awk '$3 == "lv2_descriptor" { print $1 }')")
case "$line" in
  */source/lv2/lv2_plugin_entry.cpp:[0-9]*) echo "bundle.sh: $name.lv2: lv2_descriptor is $line" ;;
  *) echo "bundle.sh: $lv2_debug places lv2_descriptor at '$line'" >&2; exit 1 ;;
esac
bash tests/lv2/validate.sh "$out/bundle/linux-x86_64/$name.lv2" >/dev/null
check_debug_file x86_64-w64-mingw32- "$windows_module"

# The module tests of each build, loading the stripped two-system bundle instead of their own.
both="$PWD/$out/bundle/linux-windows/$name.vst3"
bash tests/module/run_on_bundle.sh linux "$both"
bash tests/module/run_on_bundle.sh windows "$both" build/windows/wineprefix
echo "bundle.sh: both systems' module tests pass on $both"

#!/usr/bin/env bash
# The Windows installer as a user meets it, in a fresh Wine prefix: a silent install puts the bundle where
# hosts look and the uninstall entry into the registry's 64-bit view, the module tests pass on the installed
# bundle, installing again leaves one clean bundle, and a silent uninstall takes away all it made and no more.
#
#   bash tests/packaging/windows_installer_test.sh <installer> <the Windows bundle it holds>
set -euo pipefail
cd "$(dirname "$0")/../.."
installer="$(realpath "${1:?usage: windows_installer_test.sh <installer> <bundle>}")"
bundle="$(realpath "${2:?windows_installer_test.sh: no bundle given}")"
fail() {
  echo "windows_installer_test: $*" >&2
  exit 1
}

# A 64-bit installer: a 32-bit one would not run where Windows has no 32-bit half, nor under this Wine.
file -b "$installer" | grep -q '^PE32+ executable (GUI) x86-64' || fail "$installer is $(file -b "$installer")"

prefix=build/windows/installer-wineprefix
trap 'bash scripts/wine.sh stop "$prefix"; rm -rf "$prefix" "$prefix.lock"' EXIT
rm -rf "$prefix"
bash scripts/wine.sh prepare "$prefix"
wine() { bash scripts/wine.sh run "$prefix" "$@" </dev/null | tr -d '\r'; }

drive_c="$prefix/drive_c"
vst3="$drive_c/Program Files/Common Files/VST3"
installed="$vst3/qeb_cc_lissor.vst3"
uninstaller="$drive_c/Program Files/qeb/CC Lissor/Uninstall.exe"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\qeb_cc_lissor'

# The installed bundle is the release bundle, file for file.
expect_clean_bundle() {
  diff -r "$bundle" "$installed" >/dev/null || fail "the installed bundle differs from $bundle: $(diff -rq "$bundle" "$installed")"
}
# value <name>: the uninstall entry's value, read from the 64-bit view as a 64-bit host's installer would.
value() { wine reg query "$key" /v "$1" /reg:64 2>/dev/null | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
# wait_until <what> <command...>: the uninstaller runs on in a copy of itself after the one started returns.
wait_until() {
  local what="$1" deadline=$((SECONDS + 120))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what"
    sleep 0.5
  done
}

# A silent install: the bundle, the uninstaller outside it, and the entry in the 64-bit view only.
mkdir -p "$vst3/other_plugin.vst3"
echo "another vendor's" >"$vst3/other_plugin.vst3/keep.txt"
wine "$installer" /S
expect_clean_bundle
[ -f "$uninstaller" ] || fail "no uninstaller at $uninstaller"
version=$(sed -n 's/.*"Version": "\(.*\)".*/\1/p' "$bundle/Contents/Resources/moduleinfo.json" | head -n 1)
expected=(
  "DisplayName=CC Lissor"
  "DisplayVersion=$version"
  "Publisher=qeb"
  'UninstallString="C:\Program Files\qeb\CC Lissor\Uninstall.exe"'
  'QuietUninstallString="C:\Program Files\qeb\CC Lissor\Uninstall.exe" /S'
  "NoModify=0x1"
  "NoRepair=0x1"
)
for pair in "${expected[@]}"; do
  [ "$(value "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*} is '$(value "${pair%%=*}")', not '${pair#*=}'"
done
size=$(($(value EstimatedSize)))
[ "$size" -gt 1000 ] || fail "EstimatedSize is $size KB"
if wine reg query "$key" /reg:32 >/dev/null 2>&1; then fail "the uninstall entry is in the 32-bit view"; fi
echo "windows_installer_test: installed in C:\\Program Files\\Common Files\\VST3, entry in the 64-bit view"

# The Windows module tests on the installed bundle, found by its Windows path with its spaces.
bash tests/module/run_on_bundle.sh windows 'C:\Program Files\Common Files\VST3\qeb_cc_lissor.vst3' "$prefix"

# Installing again over a bundle that holds files of an older version leaves only the new bundle's files.
echo stale >"$installed/Contents/x86_64-win/stale.dll"
echo stale >"$installed/Contents/Resources/Fonts/Stale-Face.ttf"
wine "$installer" /S
expect_clean_bundle
echo "windows_installer_test: installing again left one clean bundle"

# The silent uninstall, the QuietUninstallString checked above: the bundle, the uninstaller, its folders and the entry
# go; the VST3 folder and another vendor's plug-in in it stay.
wine 'C:\Program Files\qeb\CC Lissor\Uninstall.exe' /S
no_entry() { ! wine reg query "$key" /reg:64 >/dev/null 2>&1; }
wait_until "the uninstall left $installed" test ! -e "$installed"
wait_until "the uninstall left $uninstaller" test ! -e "$uninstaller"
wait_until "the uninstall left the qeb folder" test ! -e "$drive_c/Program Files/qeb"
wait_until "the uninstall left the entry $key" no_entry
[ -f "$vst3/other_plugin.vst3/keep.txt" ] || fail "the uninstall took another vendor's plug-in"
echo "windows_installer_test: the uninstall removed bundle, uninstaller, folder and entry, and nothing else"

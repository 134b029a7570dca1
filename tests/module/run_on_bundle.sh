#!/usr/bin/env bash
# Runs a build's module tests on another bundle than the build's own (KIV_TEST_BUNDLE): a release bundle, an
# unpacked package, an installed copy. linux is the machine's own build (build/release); another processor's
# Linux build (aarch64: build/aarch64) runs under the emulator its build names; the Windows tests run under
# Wine in the prefix given, where the bundle may be named by its Windows path.
#
#   bash tests/module/run_on_bundle.sh linux|aarch64 <bundle folder>
#   bash tests/module/run_on_bundle.sh windows <bundle folder> <wine prefix>
set -euo pipefail
cd "$(dirname "$0")/../.."
system="${1:?usage: run_on_bundle.sh linux|aarch64|windows <bundle folder> [<wine prefix>]}"
export KIV_TEST_BUNDLE="${2:?run_on_bundle.sh: no bundle given}"
tests=(module_factory_test module_bundle_test module_end_to_end_test module_preset_test)
case "$system" in
  linux)
    for t in "${tests[@]}"; do
      "build/release/tests/module/$t" --gtest_brief=1
    done
    ;;
  windows)
    prefix="${3:?run_on_bundle.sh: no Wine prefix given}"
    for t in "${tests[@]}"; do
      bash scripts/wine.sh run "$prefix" "build/windows/tests/module/$t.exe" --gtest_brief=1 </dev/null | tr -d '\r'
    done
    ;;
  aarch64)
    # The emulator as the build's cache keeps it, a CMake list.
    emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "build/$system/CMakeCache.txt")
    IFS=';' read -r -a emulator <<<"$emulator"
    for t in "${tests[@]}"; do
      "${emulator[@]}" "build/$system/tests/module/$t" --gtest_brief=1
    done
    ;;
  *)
    echo "run_on_bundle.sh: no system $system" >&2
    exit 2
    ;;
esac

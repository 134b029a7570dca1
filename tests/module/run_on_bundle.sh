#!/usr/bin/env bash
# Runs a build's module tests on another bundle than the build's own (KIV_TEST_BUNDLE): a release bundle, an
# unpacked package, an installed copy. The Windows tests run under Wine in the prefix given, where the bundle
# may be named by its Windows path.
#
#   bash tests/module/run_on_bundle.sh linux <bundle folder>
#   bash tests/module/run_on_bundle.sh windows <bundle folder> <wine prefix>
set -euo pipefail
cd "$(dirname "$0")/../.."
system="${1:?usage: run_on_bundle.sh linux|windows <bundle folder> [<wine prefix>]}"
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
  *)
    echo "run_on_bundle.sh: no system $system" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (ctest): without an argument the Linux release build and
# the Windows build, whose tests run under Wine; otherwise the presets named (release, debug, asan, tsan,
# windows, aarch64: the 64-bit ARM Linux build, whose tests run under qemu).
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(release windows)
bash scripts/setup.sh
# Under CI, ctest shows only what did not pass (with its output) and the summary, so that a failure stands
# near the end of a short log.
run_ctest() {
  if [ -n "${CI:-}" ]; then
    "$@" | grep -v -E '^ +Start +[0-9]+: |Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
  else
    "$@"
  fi
}
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  if [ "$preset" = windows ]; then
    # The build folder's Wine prefix, and one wineserver for all the test programs, on the display.
    run_ctest bash scripts/with-display.sh bash scripts/wine.sh with build/windows/wineprefix \
      ctest --preset "$preset" -j "$(nproc)"
  else
    run_ctest bash scripts/with-display.sh ctest --preset "$preset" -j "$(nproc)"
  fi
done

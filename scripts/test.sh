#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (ctest): without an argument the Linux release build and
# the Windows build, whose tests run under Wine; otherwise the presets named (release, debug, asan, tsan,
# windows, aarch64: the 64-bit ARM Linux build, whose tests run under qemu).
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(release windows)
bash scripts/setup.sh
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  if [ "$preset" = windows ]; then
    # The build folder's Wine prefix, and one wineserver for all the test programs, on the display.
    bash scripts/with-display.sh bash scripts/wine.sh with build/windows/wineprefix \
      ctest --preset "$preset" -j "$(nproc)"
  else
    bash scripts/with-display.sh ctest --preset "$preset" -j "$(nproc)"
  fi
done

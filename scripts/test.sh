#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (ctest); pass a preset name to choose the build (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
bash scripts/with-display.sh ctest --preset "$preset" -j "$(nproc)"

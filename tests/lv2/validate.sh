#!/usr/bin/env bash
# Checks an LV2 bundle's description against the LV2 schemas with lv2_validate: no errors, no warnings.
set -euo pipefail
bundle=$1
out=$(lv2_validate "$bundle"/*.ttl 2>&1 | grep -v '^Skipping' || true)
echo "$out"
grep -q '^Found 0 errors' <<<"$out"
! grep -q '^warning' <<<"$out"

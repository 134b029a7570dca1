#!/usr/bin/env bash
# Writes the README's pictures anew from a release build: docs/editor.png and docs/editor@2x.png (the
# editor at 100 % and 200 %, from editor_snapshot) and docs/demo_plot.png (lissor plot on the demo).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target editor_snapshot lissor demo_midi qeb_cc_lissor
bin=build/release/tools
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/editor_snapshot/editor_snapshot" "$work/editor" >/dev/null
mkdir -p docs
cp "$work/editor/editor_100.png" docs/editor.png
cp "$work/editor/editor_200.png" docs/editor@2x.png

"$bin/demo_midi/demo_midi" "$work/demo.mid" >/dev/null
"$bin/lissor/lissor" render "$work/demo.mid" -o "$work/demo.lissor.mid" --bundle build/release/qeb_cc_lissor.vst3 >/dev/null
"$bin/lissor/lissor" plot "$work/demo.mid" "$work/demo.lissor.mid" -o docs/demo_plot.png >/dev/null
ls -l docs/editor.png docs/editor@2x.png docs/demo_plot.png

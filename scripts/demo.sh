#!/usr/bin/env bash
# The demo: builds the release preset, installs CC Lissor into ~/.vst3 and ~/.lv2, renders the demo MIDI
# file through the installed plug-in and writes the result, a plot and the editor's pictures into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
cmake --install build/release

bundle="$HOME/.vst3/qeb_cc_lissor.vst3"
mkdir -p out
input=out/cc_lissor_demo.mid
output=out/cc_lissor_demo.lissor.mid
plot=out/cc_lissor_demo_cc11.png
build/release/tools/demo_midi/demo_midi "$input"
echo
build/release/tools/lissor/lissor render "$input" -o "$output" --bundle "$bundle" --plot "$plot" --summary
echo
echo "The editor's pictures (100 %, 150 %, 200 %, and the scale menu open):"
build/release/tools/editor_snapshot/editor_snapshot "$(pwd)/out/editor" | sed 's/^/  /'
echo
echo "The plug-in:     $bundle"
echo "The LV2 plug-in: $HOME/.lv2/qeb_cc_lissor.lv2 (urn:qeb:cc-lissor; lv2ls lists it, jalv.gtk3 urn:qeb:cc-lissor runs it)"
echo "The demo input:  $(pwd)/$input (CC 11 on channel 1 with slow and fast moves and jumps, a channel-2 jump,"
echo "                 CC 1 and CC 11 on channel 3, notes; 120 BPM, 40 s)"
echo "The output:      $(pwd)/$output"
echo "The plot:        $(pwd)/$plot (CC 11 in and out, channels 1 and 2)"
echo "More:            build/release/tools/lissor/lissor --help (render, preset, list, plot, summary)"

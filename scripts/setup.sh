#!/usr/bin/env bash
# Installs the Debian packages CC Lissor needs to build, test and run its demo, when missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config git
  # the VST 3 SDK sources (pluginterfaces, base, public.sdk)
  juce-modules-source-data
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # our VSTGUI layer: drawing, text, fonts, X11 windows
  libcairo2-dev libpango1.0-dev libfontconfig-dev fontconfig
  libxcb1-dev libxcb-xtest0-dev libxcb-keysyms1-dev libxcb-xkb-dev libx11-xcb-dev
  # the fonts the bundle carries
  fonts-roboto-unhinted
  # tools: command lines, moduleinfo.json, MIDI files
  libcli11-dev nlohmann-json3-dev
  # lissor live: JACK MIDI, and the JACK server (its dummy backend) for the live tests
  libjack-jackd2-dev jackd2
  # the LV2 plug-in: its headers, lilv for the test host, the description's validator (lv2_validate needs
  # sord_validate), and jalv, the LV2 host the tests run it in
  lv2-dev liblilv-dev lilv-utils sordi jalv
  # a display for the window tests, and xdpyinfo to tell whether the caller has one
  xvfb xauth x11-utils
  # the Windows build: the mingw-w64 cross compiler (posix threads), GoogleTest's sources, Wine to run the
  # tests, and Mesa for Wine's drawing on the virtual display
  g++-mingw-w64-x86-64-posix googletest wine64 wine libgl1-mesa-dri
  # the release: the Windows installer, the Debian package's tools and checker, and file to tell an
  # installer's kind
  nsis dpkg-dev lintian file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

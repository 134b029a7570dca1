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
  # the Linux build for 64-bit ARM: the cross compiler and binutils, qemu to run its programs, and the arm64
  # (multiarch) libraries the Linux build links; its JACK server comes unpacked into the build
  # (scripts/foreign_jack.sh), as jackd2 of two architectures cannot be installed side by side
  g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  libcairo2-dev:arm64 libpango1.0-dev:arm64 libfontconfig-dev:arm64
  libxcb1-dev:arm64 libxcb-xtest0-dev:arm64 libxcb-keysyms1-dev:arm64 libxcb-xkb-dev:arm64 libx11-xcb-dev:arm64
  libjack-jackd2-dev:arm64 lv2-dev:arm64 liblilv-dev:arm64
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
# The arm64 packages come from the same archive once dpkg takes that architecture too (the update below
# fetches its lists). Installing them may upgrade some amd64 libraries to the same version: multiarch
# packages of one library must be of one version.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "${missing[@]}"

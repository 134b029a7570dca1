#!/usr/bin/env bash
# Wine for the Windows build's programs: one prefix per build folder, made once, and a wineserver kept
# running so that each test program starts in a tenth of a second.
#
#   wine.sh prepare <prefix>            make the prefix when it is missing (the crash dialog off)
#   wine.sh start <prefix>              prepare, then keep a wineserver running until `stop`
#   wine.sh stop <prefix>               stop that wineserver
#   wine.sh run <prefix> <program> ...  run a Windows program (what CMake's emulator calls)
set -euo pipefail

wine="${KIV_WINE:-/usr/lib/wine/wine64}"
wineserver="${KIV_WINESERVER:-$(dirname "$wine")/wineserver64}"
# How long a wineserver that `run` started stays after its last program: long enough to carry ctest from one
# test program to the next, short enough not to outlive the run by much.
linger_seconds=15

command="${1:?usage: wine.sh prepare|start|stop|run <prefix> ...}"
export WINEPREFIX="${2:?wine.sh: no prefix folder given}"
shift 2
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine's mono and gecko installers are not needed by a plug-in's tests, and would ask.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

ready="$WINEPREFIX/.kiv-ready"

# A detached wineserver with its output closed: one that a program starts itself keeps the caller's
# output pipe open after the program ends, and ctest or ninja wait for it.
start_server() { # <persistence option>
  setsid "$wineserver" "$1" </dev/null >/dev/null 2>&1 || true
}

make_prefix() {
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  start_server -p0
  DISPLAY= "$wine" wineboot -i >/dev/null 2>&1 &&
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 &&
    "$wineserver" -w
}

prepare() {
  [ -e "$ready" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -e "$ready" ]; then
    echo "wine.sh: making the Wine prefix $WINEPREFIX" >&2
    # A fresh prefix fails now and then ("could not load kernel32.dll"); a second try has always worked.
    if ! make_prefix; then
      echo "wine.sh: the prefix failed once; trying again" >&2
      "$wineserver" -k >/dev/null 2>&1 || true
      make_prefix
    fi
    touch "$ready"
  fi
  flock -u 9
  exec 9>&-
}

case "$command" in
  prepare)
    prepare
    ;;
  start)
    prepare
    start_server -p
    ;;
  stop)
    "$wineserver" -k >/dev/null 2>&1 || true
    ;;
  run)
    prepare
    # A second server for the same prefix sees the first and exits at once, so this costs nothing while
    # `start` keeps one running.
    start_server "-p$linger_seconds"
    exec "$wine" "$@"
    ;;
  *)
    echo "wine.sh: unknown command $command" >&2
    exit 2
    ;;
esac

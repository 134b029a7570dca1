#!/usr/bin/env bash
# Wine for the Windows build's programs: one prefix per build folder, made once, and a wineserver kept
# running so that each test program starts in a tenth of a second.
#
#   wine.sh prepare <prefix>            make the prefix when it is missing (the crash dialog off)
#   wine.sh start <prefix>              prepare, then keep a wineserver running until `stop`
#   wine.sh stop <prefix>               stop that wineserver
#   wine.sh run <prefix> <program> ...  run a Windows program (what CMake's emulator calls); a test program
#                                       (given --gtest_filter) writes its report, read if Wine kills it
#   wine.sh with <prefix> <command> ... run a command between start and stop (ctest, for one)
set -euo pipefail

wine="${KIV_WINE:-/usr/lib/wine/wine64}"
wineserver="${KIV_WINESERVER:-$(dirname "$wine")/wineserver64}"
# Wine maps its shared user data at the fixed address 0x7ffe0000, and Linux places the loader's heap at random
# in a window of about 1 GB that takes in that address. Once in some thousands of starts the heap lands there
# and Wine exits 1 before the program runs, printing nothing under WINEDEBUG=-all. Without randomisation the
# heap stays below; where a sandbox forbids turning it off, Wine starts as it is.
start_wine=("$wine")
if setarch "$(uname -m)" -R true 2>/dev/null; then
  start_wine=(setarch "$(uname -m)" -R "$wine")
fi
# How long a wineserver that `run` started stays after its last program: long enough to carry ctest from one
# test program to the next, short enough not to outlive the run by much.
linger_seconds=15

command="${1:?usage: wine.sh prepare|start|stop|run <prefix> ...}"
prefix="${2:?wine.sh: no prefix folder given}"
export WINEPREFIX="$(realpath -m "$prefix")" # Wine takes absolute paths only
shift 2
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine's mono and gecko installers are not needed by a plug-in's tests, and would ask.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

ready="$WINEPREFIX/.kiv-ready"

# Everything below that starts Wine runs with the lock's descriptor closed ("9>&-"), so that no Wine process
# holds the lock after the script has let it go.
lock() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
}
unlock() {
  flock -u 9
  exec 9>&-
}

# A detached wineserver (status 0), unless one runs for the prefix already (status 2); then its system
# programs (services.exe and the others), started with no output: started by a test program instead, they
# would keep its output pipe open, and ctest or ninja would wait for them until the server ends.
start_server() { # <persistence option>
  local status=0
  setsid "$wineserver" "$1" </dev/null >/dev/null 2>&1 9>&- || status=$?
  if [ "$status" -eq 0 ]; then
    "${start_wine[@]}" wineboot </dev/null >/dev/null 2>&1 9>&- || true
  fi
}

# A server still lingering after a build step started its system programs with that step's display (often
# none), and Direct2D then has no X display to draw on: `start` and `with` begin with a fresh one.
restart_server() { # <persistence option>
  "$wineserver" -k >/dev/null 2>&1 9>&- || true
  "$wineserver" -w 9>&- || true
  start_server "$1"
}

make_prefix() {
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  DISPLAY= "${start_wine[@]}" wineboot -i </dev/null >/dev/null 2>&1 9>&- &&
    "${start_wine[@]}" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      </dev/null >/dev/null 2>&1 9>&- &&
    "$wineserver" -w 9>&- &&
    [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]
}

# A path that may be wiped to make a prefix: missing, an empty folder, or a prefix (half made, perhaps).
may_become_prefix() {
  [ ! -e "$WINEPREFIX" ] ||
    { [ -d "$WINEPREFIX" ] && { [ -z "$(ls -A "$WINEPREFIX")" ] || [ -d "$WINEPREFIX/dosdevices" ]; }; }
}

# Called with the lock held.
prepare() {
  [ -e "$ready" ] && return 0
  if ! may_become_prefix; then
    echo "wine.sh: $WINEPREFIX is neither a Wine prefix nor an empty folder; not touching it" >&2
    exit 2
  fi
  echo "wine.sh: making the Wine prefix $WINEPREFIX" >&2
  # A fresh prefix fails now and then ("could not load kernel32.dll"); a second try has always worked.
  if ! make_prefix; then
    echo "wine.sh: the prefix failed once; trying again" >&2
    "$wineserver" -k >/dev/null 2>&1 9>&- || true
    "$wineserver" -w 9>&- || true
    make_prefix
  fi
  touch "$ready"
}

case "$command" in
  prepare)
    lock
    prepare
    unlock
    ;;
  start)
    lock
    prepare
    restart_server -p
    unlock
    ;;
  stop)
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -w || true
    ;;
  with)
    lock
    prepare
    restart_server -p
    unlock
    status=0
    "$@" || status=$?
    "$wineserver" -k >/dev/null 2>&1 || true
    exit "$status"
    ;;
  run)
    lock
    prepare
    start_server "-p$linger_seconds"
    unlock
    case " $* " in
      *" --gtest_filter="*) ;;
      *) exec "${start_wine[@]}" "$@" ;;
    esac
    # A test program that Wine kills while it leaves: once a Wine process has told the server it ends, the
    # server kills it when it has not gone a second later, which a busy machine with many Wine programs
    # leaving at once sometimes brings about. The tests had run by then: when the program's own report says
    # every one of them passed, the kill is Wine's and not the tests', and is told as such.
    report=$(mktemp /tmp/kiv-wine-report-XXXXXX)
    status=0
    "${start_wine[@]}" "$@" "--gtest_output=xml:Z:$report" || status=$?
    if [ "$status" -eq 137 ] && grep -q '<testsuites tests="[1-9][0-9]*" failures="0" disabled="[0-9]*" errors="0"' "$report" &&
       tail -n 1 "$report" | grep -q '^</testsuites>'; then
      echo "wine.sh: Wine killed the program as it left, after its report said every test passed" >&2
      status=0
    fi
    rm -f "$report"
    exit "$status"
    ;;
  *)
    echo "wine.sh: unknown command $command" >&2
    exit 2
    ;;
esac

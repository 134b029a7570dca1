#!/usr/bin/env bash
# Runs one case of lissor live's tests beside a JACK server of its own: jackd's dummy backend (no audio
# hardware, no real-time rights needed) under a unique name, always stopped at the end.
#   live_test.sh gtest <test program> <gtest arguments...>
#   live_test.sh refusals <lissor> <plug-in library>
#   live_test.sh server-stop <lissor> <plug-in library>
# A cross build names its emulator (KIV_EMULATOR, words before each program of the build) and the JACK of its
# processor (KIV_JACK_ROOT, unpacked by scripts/foreign_jack.sh, its library folders in KIV_JACK_LIBRARIES and
# its drivers in KIV_JACK_DRIVERS).
set -uo pipefail
# That JACK keeps its shared memory and its metadata database in /dev/shm, where the database files of the
# machine's own JACK (Berkeley DB, whose files differ between processors) make each client complain: the
# case runs in a mount namespace of its own, with a /dev/shm of its own, where the machine lets it.
if [ -n "${KIV_JACK_ROOT:-}" ] && [ -z "${KIV_OWN_SHM:-}" ] && unshare -m true 2>/dev/null; then
  exec env KIV_OWN_SHM=1 unshare -m bash -c 'mount -t tmpfs -o mode=1777 kiv-jack-shm /dev/shm && exec bash "$@"' \
    bash "$0" "$@"
fi
mode=$1
shift
export JACK_DEFAULT_SERVER="lissor-test-$$-$RANDOM"
# Under the leak checker, its list of suppressions would follow each program's one line.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
read -r -a emulator <<<"${KIV_EMULATOR:-}"
jackd=(jackd)
jack_lsp=(jack_lsp)
if [ -n "${KIV_JACK_ROOT:-}" ]; then
  export LD_LIBRARY_PATH="$KIV_JACK_LIBRARIES${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  export JACK_DRIVER_DIR="$KIV_JACK_DRIVERS"
  jackd=("${emulator[@]}" "$KIV_JACK_ROOT/usr/bin/jackd")
  jack_lsp=("${emulator[@]}" "$KIV_JACK_ROOT/usr/bin/jack_lsp")
fi
scratch=$(mktemp -d)
jackd_pid=""
live_pid=""
cleanup() {
  [ -n "$live_pid" ] && kill -KILL "$live_pid" 2>/dev/null
  if [ -n "$jackd_pid" ] && kill -0 "$jackd_pid" 2>/dev/null; then
    kill -TERM "$jackd_pid" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$jackd_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$jackd_pid" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

start_server() {
  "${jackd[@]}" -n "$JACK_DEFAULT_SERVER" --no-realtime --sync -d dummy -r 48000 -p 256 >"$scratch/jackd.txt" 2>&1 &
  jackd_pid=$!
  # A client that knocks while the server is still starting may be turned away: knock again until one
  # gets in, for at most a minute.
  for _ in $(seq 600); do
    "${jack_lsp[@]}" -s "$JACK_DEFAULT_SERVER" >/dev/null 2>&1 && return 0
    kill -0 "$jackd_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "jackd did not start:"; cat "$scratch/jackd.txt"; exit 1
}

passed=0
failed=0
# check NAME STATUS-WANTED TEXT-WANTED-ON-STDERR COMMAND...: one line on stderr holding the text, that status.
check() {
  local name=$1 want_status=$2 want_text=$3
  shift 3
  timeout 60 "$@" >"$scratch/out.txt" 2>"$scratch/err.txt"
  local status=$?
  local lines
  lines=$(wc -l <"$scratch/err.txt")
  if [ "$status" -ne 0 ] && [ "$status" -ne 124 ] && [ "$status" -lt 128 ] && [ "$lines" -eq 1 ] &&
     grep -q -- "$want_text" "$scratch/err.txt" && { [ "$want_status" = any ] || [ "$status" -eq "$want_status" ]; }; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED $name: status $status, stderr:"; cat "$scratch/err.txt"
  fi
}

case "$mode" in
gtest)
  start_server
  "${emulator[@]}" "$@"
  ;;
refusals)
  lissor=("${emulator[@]}" "$1") library=$2
  check "no server" 1 "no JACK server \"$JACK_DEFAULT_SERVER\" is running" "${lissor[@]}" live --bundle "$library"
  check "no server to list" 1 "no JACK server" "${lissor[@]}" live --list-ports
  start_server
  check "unknown port" 1 'no JACK MIDI port "nobody:out"' "${lissor[@]}" live --bundle "$library" --connect-in nobody:out
  check "missing bundle" 1 "no plug-in at /no/such.vst3" "${lissor[@]}" live --bundle /no/such.vst3
  check "bad option" 1 "--no-such-option" "${lissor[@]}" live --no-such-option
  check "bad tempo" 1 "tempo" "${lissor[@]}" live --bundle "$library" --tempo 0
  long_name=$(printf 'x%.0s' $(seq 64))
  check "name too long" 1 "the JACK client name is 64 bytes long; JACK takes at most" \
    "${lissor[@]}" live --bundle "$library" --name "$long_name"
  check "preset to an unwritable place" 1 "/no/such/folder/x.vstpreset: cannot be written" \
    "${lissor[@]}" live --bundle "$library" --save-preset /no/such/folder/x.vstpreset
  check "preset over a folder" 1 "cannot be written" "${lissor[@]}" live --bundle "$library" --save-preset "$scratch"
  "${lissor[@]}" live --list-ports >"$scratch/ports.txt" 2>&1 && passed=$((passed + 1)) || failed=$((failed + 1))
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  ;;
server-stop)
  lissor=("${emulator[@]}" "$1") library=$2
  start_server
  "${lissor[@]}" live --bundle "$library" >"$scratch/live.txt" 2>"$scratch/live-err.txt" &
  live_pid=$!
  for _ in $(seq 600); do
    grep -q "lissor: live as" "$scratch/live.txt" && break
    kill -0 "$live_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$jackd_pid"
  status=timeout
  for _ in $(seq 600); do
    if ! kill -0 "$live_pid" 2>/dev/null; then wait "$live_pid"; status=$?; break; fi
    sleep 0.1
  done
  live_pid=""
  if [ "$status" = 2 ] && grep -q "lissor: the JACK server went away" "$scratch/live-err.txt"; then
    echo "1 passed, 0 failed"
  else
    echo "FAILED server stop: status $status"; cat "$scratch/live.txt" "$scratch/live-err.txt"
    echo "0 passed, 1 failed"; exit 1
  fi
  ;;
*)
  echo "live_test.sh: unknown mode $mode"; exit 2
  ;;
esac

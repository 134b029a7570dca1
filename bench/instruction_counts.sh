#!/usr/bin/env bash
# Prints callgrind's instructions per block of the product, the floor and the audio copy in the idle, ramp and
# busy blocks, with their ratios, then each door's busy block beside the VST 3 process() of the same block.
#   bash bench/instruction_counts.sh [build-dir] [--times]
# Each count is the difference of a run of 2N blocks and one of N, divided by N: what one more block costs,
# without the start-up and the first calls' symbol binding. --times adds Google Benchmark's times of one run.
set -euo pipefail

build=build/release
times=no
for arg in "$@"; do
    case "$arg" in
    --times) times=yes ;;
    *) build="$arg" ;;
    esac
done
blocks=200
profile="$build/bench/processor/bench_processor_profile"
[[ -x "$profile" ]] || { echo "no $profile: build the release preset first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# instructions <function to collect> <count of units> <command...>: instructions collected.
instructions() {
    local pattern=$1 units=$2
    shift 2
    valgrind --tool=callgrind --callgrind-out-file="$scratch/cg" --collect-atstart=no \
        --toggle-collect="$pattern" "$@" "$units" >/dev/null 2>"$scratch/log" || {
        cat "$scratch/log" >&2
        return 1
    }
    awk '/^(summary|totals):/ { print $2; exit }' "$scratch/cg"
}

# per_unit <function to collect> <command...>: the instructions of one more block or period.
per_unit() {
    local pattern=$1
    shift
    local one two
    one=$(instructions "$pattern" "$blocks" "$@")
    two=$(instructions "$pattern" $((2 * blocks)) "$@")
    echo $(((two - one) / blocks))
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }

declare -A count
echo "instructions per block of 512 samples (callgrind)"
printf '%-6s %10s %10s %10s %14s %13s\n' block product floor copy product/floor product/copy
for scenario in idle ramp busy; do
    for processor in product floor copy; do
        count[$scenario.$processor]=$(per_unit 'kiv::bench::profiledBlock*' "$profile" "$scenario" "$processor")
    done
    printf '%-6s %10s %10s %10s %14s %13s\n' "$scenario" "${count[$scenario.product]}" \
        "${count[$scenario.floor]}" "${count[$scenario.copy]}" \
        "$(ratio "${count[$scenario.product]}" "${count[$scenario.floor]}")" \
        "$(ratio "${count[$scenario.product]}" "${count[$scenario.copy]}")"
done

# The doors on the same busy input: name, program, function to collect. A door whose program is not built
# is listed as such.
doors=(
    "vst3 process()|$profile|kiv::bench::profiledBlock*|busy product"
    "lissor live period|$build/bench/live/bench_live_profile|kiv::bench::profiledPeriod*|"
    "lv2 run()|$build/bench/lv2/bench_lv2_profile|kiv::bench::profiledRun*|"
)
echo
echo "busy block through each door (instructions; ratio to the VST 3 process() of the same block)"
vst3=${count[busy.product]}
for door in "${doors[@]}"; do
    IFS='|' read -r name program pattern args <<<"$door"
    if [[ ! -x "$program" ]]; then
        printf '%-20s %10s\n' "$name" "not built"
        continue
    fi
    # shellcheck disable=SC2086 # args is a word list
    n=$(per_unit "$pattern" "$program" $args)
    printf '%-20s %10s %8s\n' "$name" "$n" "$(ratio "$n" "$vst3")"
done

if [[ $times == yes ]]; then
    echo
    echo "time per block of 512 samples in one run (Google Benchmark, ns)"
    "$build/bench/processor/bench_processor" --benchmark_color=false \
        --benchmark_filter='^BM_(Process|Floor|PassThrough)_(NoMidi|SlowRamp)/512$|^BM_(Process|Floor|PassThrough)_Busy/32/16$' \
        2>/dev/null | awk '
        /^BM_/ && $3 == "ns" { split($1, part, "/"); split(part[1], name, "_"); t[name[3] "." name[2]] = $2 }
        END {
            n = split("NoMidi SlowRamp Busy", s, " ")
            printf "%-9s %9s %9s %9s %14s %13s\n", "block", "product", "floor", "copy", "product/floor", "product/copy"
            for (i = 1; i <= n; ++i) {
                p = t[s[i] ".Process"]; f = t[s[i] ".Floor"]; c = t[s[i] ".PassThrough"]
                printf "%-9s %9.1f %9.1f %9.1f %14.2f %13.2f\n", s[i], p, f, c, (f > 0 ? p / f : 0), (c > 0 ? p / c : 0)
            }
        }'
fi

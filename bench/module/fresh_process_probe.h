// Measurements in a fresh process: the benchmark runs its own program again as a probe that prints
// nanoseconds.
#pragma once

#include <benchmark/benchmark.h>

namespace kiv::bench
{

/** Runs this program with the one argument `mode` once per iteration; the number it prints (nanoseconds,
 *  negative for a failure) becomes the iteration's time. */
void measureInFreshProcess(benchmark::State& state, const char* mode);

} // namespace kiv::bench

// CC Lissor's process call on stereo blocks: no MIDI, a running slow ramp, and busy blocks of controllers
// and notes, each beside its baselines: a bare copy of the same audio, a pass-through plug-in driven through
// the same harness (what the product adds over a plug-in that only copies audio), and for MIDI the floor
// plug-in, which reads every input through the host's lists and writes one event for each.
#include "bench_rig.h"
#include "floor_processor.h"
#include "pass_through_processor.h"

#include "product/cc_lissor_processor.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

using kiv::bench::BenchRig;
using kiv::bench::FloorProcessor;
using kiv::bench::kBlock;
using kiv::bench::kMaxBlock;
using kiv::bench::PassThroughProcessor;
using qeb::cc_lissor::CcLissorProcessor;
using Steinberg::int32;

void BM_Baseline_CopyAudio(benchmark::State& state)
{
    kiv::host::ProcessBlock block{kMaxBlock};
    block.fillInputs(0.25);
    const auto samples = static_cast<int32>(state.range(0));
    for (auto _ : state)
    {
        for (int32 ch = 0; ch < 2; ++ch)
            std::memcpy(block.output32(ch), block.input32(ch), sizeof(float) * static_cast<size_t>(samples));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline_CopyAudio)->Arg(64)->Arg(kBlock)->Arg(kMaxBlock);

// Each scenario runs once with the product (Process) and once with the pass-through plug-in (PassThrough).

// (a) Audio only: the frame, the transport and an empty event pass.
template <class P> void noMidi(benchmark::State& state)
{
    BenchRig rig(new P());
    rig.block.prepare(static_cast<int32>(state.range(0)));
    for (auto _ : state)
        rig.process();
}

// (b) A slow ramp that never ends.
template <class P> void slowRamp(benchmark::State& state)
{
    BenchRig rig(new P());
    kiv::bench::SlowRampFeed feed(static_cast<int32>(state.range(0)));
    for (auto _ : state)
    {
        feed.beforeBlock(rig.block);
        rig.process();
    }
    state.counters["steps/block"] = benchmark::Counter(feed.stepsPerBlock());
}

// (c) Busy blocks of 512 samples: controllers on MIDI channels 1 and 2, and notes.
template <class P> void busy(benchmark::State& state)
{
    BenchRig rig(new P());
    kiv::bench::fillBusyBlock(rig.block, static_cast<int32>(state.range(0)),
                              static_cast<int32>(state.range(1)));
    for (auto _ : state)
        rig.process();
    state.counters["events/block"] = benchmark::Counter(static_cast<double>(state.range(0) + state.range(1)));
}

void BM_Process_NoMidi(benchmark::State& state)
{
    noMidi<CcLissorProcessor>(state);
}
void BM_PassThrough_NoMidi(benchmark::State& state)
{
    noMidi<PassThroughProcessor>(state);
}
BENCHMARK(BM_Process_NoMidi)->Arg(64)->Arg(kBlock)->Arg(kMaxBlock);
void BM_Floor_NoMidi(benchmark::State& state)
{
    noMidi<FloorProcessor>(state);
}
BENCHMARK(BM_PassThrough_NoMidi)->Arg(64)->Arg(kBlock)->Arg(kMaxBlock);
BENCHMARK(BM_Floor_NoMidi)->Arg(kBlock);

void BM_Process_SlowRamp(benchmark::State& state)
{
    slowRamp<CcLissorProcessor>(state);
}
void BM_PassThrough_SlowRamp(benchmark::State& state)
{
    slowRamp<PassThroughProcessor>(state);
}
BENCHMARK(BM_Process_SlowRamp)->Arg(64)->Arg(kBlock)->Arg(kMaxBlock);
void BM_Floor_SlowRamp(benchmark::State& state)
{
    slowRamp<FloorProcessor>(state);
}
BENCHMARK(BM_PassThrough_SlowRamp)->Arg(64)->Arg(kBlock)->Arg(kMaxBlock);
BENCHMARK(BM_Floor_SlowRamp)->Arg(kBlock);

void BM_Process_Busy(benchmark::State& state)
{
    busy<CcLissorProcessor>(state);
}
void BM_PassThrough_Busy(benchmark::State& state)
{
    busy<PassThroughProcessor>(state);
}
BENCHMARK(BM_Process_Busy)->Args({32, 16})->Args({0, 0})->Args({8, 4})->Args({64, 32})->Args({128, 64});
void BM_Floor_Busy(benchmark::State& state)
{
    busy<FloorProcessor>(state);
}
BENCHMARK(BM_PassThrough_Busy)->Args({32, 16})->Args({128, 64});
BENCHMARK(BM_Floor_Busy)->Args({32, 16})->Args({8, 4})->Args({64, 32})->Args({128, 64});

} // namespace

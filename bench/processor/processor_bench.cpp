// CC Lissor's process call on stereo blocks: no MIDI, a running slow ramp, and a busy block of controllers
// and notes, each beside a baseline that only copies the same audio.
#include "product/cc_lissor_params.h"
#include "product/cc_lissor_processor.h"

#include "host/events.h"
#include "host/host_application.h"
#include "host/process_block.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

using qeb::cc_lissor::CcLissorProcessor;
using Steinberg::int32;

constexpr int32 kBlock = 512;
constexpr int32 kMaxBlock = 4096;
constexpr Steinberg::Vst::ParamID kThruCc11Ch0 = 0x200B0;

// One processor, set up, active and processing at 44.1 kHz and 120 BPM, with its block.
class Bench
{
public:
    Bench()
    {
        processor = new CcLissorProcessor();
        processor->initialize(&hostApp);
        Steinberg::Vst::ProcessSetup setup{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, kMaxBlock,
                                           44100.0};
        processor->setupProcessing(setup);
        processor->setActive(true);
        processor->setProcessing(true);
        block.setTempo(120.0);
        block.setSampleRate(44100.0);
        block.fillInputs(0.25);
    }
    ~Bench()
    {
        processor->setProcessing(false);
        processor->setActive(false);
        processor->terminate();
        processor->release();
    }

    // The same input is handed again in every block; only the output list is emptied, as a host does.
    void process()
    {
        block.outputEvents().clear();
        processor->process(block.data());
    }

    kiv::host::HostApplication hostApp;
    kiv::host::ProcessBlock block{kMaxBlock};
    CcLissorProcessor* processor = nullptr;
};

void copyAudio(kiv::host::ProcessBlock& block, int32 samples)
{
    for (int32 ch = 0; ch < 2; ++ch)
        std::memcpy(block.output32(ch), block.input32(ch), sizeof(float) * static_cast<size_t>(samples));
    benchmark::ClobberMemory();
}

void BM_Baseline_CopyAudio(benchmark::State& state)
{
    kiv::host::ProcessBlock block{kMaxBlock};
    block.fillInputs(0.25);
    const auto samples = static_cast<int32>(state.range(0));
    for (auto _ : state)
        copyAudio(block, samples);
}
BENCHMARK(BM_Baseline_CopyAudio)->Arg(64)->Arg(kBlock)->Arg(kMaxBlock);

// (a) Audio only: the frame, the transport and an empty event pass.
void BM_Process_NoMidi(benchmark::State& state)
{
    Bench b;
    b.block.prepare(static_cast<int32>(state.range(0)));
    for (auto _ : state)
        b.process();
}
BENCHMARK(BM_Process_NoMidi)->Arg(64)->Arg(kBlock)->Arg(kMaxBlock);

// (b) A slow ramp over 127 values (a step every 694 samples) that never ends: whenever it has arrived, a
// "Target CC" change resets the smoother and the same block starts the ramp from 0 again.
void BM_Process_SlowRamp(benchmark::State& state)
{
    Bench b;
    const auto samples = static_cast<int32>(state.range(0));
    const int64_t rampBlocks = 127 * 694 / samples + 1;
    int64_t i = 0;
    for (auto _ : state)
    {
        const int64_t phase = i++ % rampBlocks;
        if (phase < 2)
        {
            b.block.prepare(samples);
            if (phase == 0)
            {
                b.block.inputParameterChanges().addPoint(qeb::cc_lissor::kTargetCcId, 0, 11.0 / 127.0);
                b.block.inputParameterChanges().addPoint(kThruCc11Ch0, 0, 1.0);
            }
        }
        b.process();
    }
    state.counters["steps/block"] = benchmark::Counter(127.0 / rampBlocks);
}
BENCHMARK(BM_Process_SlowRamp)->Arg(64)->Arg(kBlock)->Arg(kMaxBlock);

// (c) Controllers on MIDI channels 1 and 2 (the target smoothed and immediate, and others passing through)
// plus notes, spread over the block.
void fillBusyBlock(kiv::host::ProcessBlock& block, int32 controllers, int32 notes)
{
    block.prepare(kBlock);
    static constexpr Steinberg::Vst::ParamID kSources[] = {0x200B0, 0x200B1, 0x20010, 0x20071};
    for (int32 i = 0; i < controllers; ++i)
    {
        const int32 offset = i * kBlock / controllers;
        block.inputParameterChanges().addPoint(kSources[i % 4], offset, ((i * 37) % 128) / 127.0);
    }
    for (int32 i = 0; i < notes; ++i)
    {
        const int32 offset = i * kBlock / notes;
        const auto pitch = static_cast<Steinberg::int16>(48 + i / 2);
        block.inputEvents().add(i % 2 == 0 ? kiv::host::noteOnEvent(offset, 0, pitch, 0.8f)
                                           : kiv::host::noteOffEvent(offset, 0, pitch));
    }
}

void BM_Process_Busy(benchmark::State& state)
{
    Bench b;
    fillBusyBlock(b.block, static_cast<int32>(state.range(0)), static_cast<int32>(state.range(1)));
    for (auto _ : state)
        b.process();
    state.counters["events/block"] = benchmark::Counter(static_cast<double>(state.range(0) + state.range(1)));
}
BENCHMARK(BM_Process_Busy)->Args({32, 16})->Args({0, 0})->Args({8, 4})->Args({64, 32})->Args({128, 64});

} // namespace

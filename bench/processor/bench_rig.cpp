// Setting up and tearing down a benchmarked processor, and the scenarios' inputs.
#include "bench_rig.h"

#include "product/cc_lissor_params.h"

#include "hosting/events.h"

namespace kiv::bench
{

using namespace Steinberg;
using namespace Steinberg::Vst;

BenchRig::BenchRig(AudioEffect* processor) : effect(processor), audio(processor)
{
    effect->initialize(&hostApp);
    // Set up before activation, as VST 3 requires. The rate given to the block below must stay the
    // same as this one.
    ProcessSetup setup{kRealtime, kSample32, kMaxBlock, 44100.0};
    audio->setupProcessing(setup);
    effect->setActive(true);
    audio->setProcessing(true);
    block.setTempo(120.0);
    block.setSampleRate(44100.0);
    block.fillInputs(0.25);
}

// Undoes the constructor in reverse order, then releases the reference the caller handed over, so
// the processor must not be used after the rig.
BenchRig::~BenchRig()
{
    audio->setProcessing(false);
    effect->setActive(false);
    effect->terminate();
    effect->release();
}

namespace
{

// 0x20000 + 11 * 16 + channel 0.
constexpr ParamID kThruCc11Ch0 = 0x200B0;

} // namespace

// The added one keeps the modulo in beforeBlock from dividing by zero when a block is longer than
// the ramp. Blocks of 512 give 88138 / 512 + 1 = 173.
SlowRampFeed::SlowRampFeed(int32 samples) : samples(samples), rampBlocks(127 * 694 / samples + 1) {}

void SlowRampFeed::beforeBlock(kiv::host::ProcessBlock& block)
{
    // Phase 0 sends the points, phase 1 prepares the block without any, and later phases leave it
    // untouched until the count wraps.
    const int64_t phase = index++ % rampBlocks;
    if (phase >= 2)
        return;
    block.prepare(samples);
    if (phase == 0)
    {
        block.inputParameterChanges().addPoint(qeb::cc_lissor::kTargetCcId, 0, 11.0 / 127.0);
        block.inputParameterChanges().addPoint(kThruCc11Ch0, 0, 1.0);
    }
}

void fillBusyBlock(kiv::host::ProcessBlock& block, int32 controllers, int32 notes)
{
    block.prepare(kBlock);
    static constexpr ParamID kSources[] = {0x200B0, 0x200B1, 0x20010, 0x20071};
    for (int32 i = 0; i < controllers; ++i)
    {
        // Multiplied before dividing, so offsets spread evenly and stay below kBlock.
        const int32 offset = i * kBlock / controllers;
        block.inputParameterChanges().addPoint(kSources[i % 4], offset, ((i * 37) % 128) / 127.0);
    }
    for (int32 i = 0; i < notes; ++i)
    {
        const int32 offset = i * kBlock / notes;
        // Each pair shares a pitch: 0 and 1 start and end 48, 2 and 3 take 49. An odd count leaves
        // the last note on.
        const auto pitch = static_cast<int16>(48 + i / 2);
        block.inputEvents().add(i % 2 == 0 ? kiv::host::noteOnEvent(offset, 0, pitch, 0.8f)
                                           : kiv::host::noteOffEvent(offset, 0, pitch));
    }
}

} // namespace kiv::bench

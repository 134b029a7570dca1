// The processor benchmarks' harness: a processor set up and active with its block, and each scenario's input.
#pragma once

#include "hosting/host_application.h"
#include "hosting/process_block.h"

#include "vst3/audio_effect.h"

#include <cstdint>

namespace kiv::bench
{

using Steinberg::int32;

constexpr int32 kBlock = 512;
constexpr int32 kMaxBlock = 4096;

// One processor at 44.1 kHz and 120 BPM, initialized, set up, active and processing, with its block.
// Every processor is called through IAudioProcessor, so the product and the baseline pay the same call.
class BenchRig
{
public:
    explicit BenchRig(Steinberg::Vst::AudioEffect* processor); // takes the reference
    ~BenchRig();
    BenchRig(const BenchRig&) = delete;
    BenchRig& operator=(const BenchRig&) = delete;

    // The same input is handed again in every block; only the output list is emptied, as a host does.
    void process()
    {
        block.outputEvents().clear();
        audio->process(block.data());
    }

    kiv::host::ProcessBlock block{kMaxBlock};

private:
    kiv::host::HostApplication hostApp;
    Steinberg::Vst::AudioEffect* effect;
    Steinberg::Vst::IAudioProcessor* audio;
};

// (b) A slow ramp over 127 values (a step every 694 samples) that never ends: whenever it has arrived, a
// "Target CC" change resets the smoother and the same block starts the ramp from 0 again.
class SlowRampFeed
{
public:
    explicit SlowRampFeed(int32 samples);
    // Readies the block for the next call; only the first two blocks of each ramp carry changes.
    void beforeBlock(kiv::host::ProcessBlock& block);
    double stepsPerBlock() const { return 127.0 / static_cast<double>(rampBlocks); }

private:
    int32 samples;
    int64_t rampBlocks;
    int64_t index = 0;
};

// (c) Controllers on MIDI channels 1 and 2 (the target smoothed and immediate, and others passing through)
// plus notes, spread over one block of kBlock samples.
void fillBusyBlock(kiv::host::ProcessBlock& block, int32 controllers, int32 notes);

} // namespace kiv::bench

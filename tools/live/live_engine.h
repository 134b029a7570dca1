// LiveEngine: the body of a real-time host's process callback, which runs the plug-in on one period of MIDI.
#pragma once

#include "hosting/midi_mapping_table.h"
#include "hosting/plugin_instance.h"
#include "hosting/process_block.h"
#include "live/edit_queue.h"
#include "live/midi_ports.h"

#include <atomic>
#include <cstdint>

namespace kiv::live
{

// The musical time of a period: the transport's when a timebase master gives it, else the fixed tempo.
struct PeriodTempo
{
    double bpm = 120.0;
    int32_t numerator = 4;
    int32_t denominator = 4;
};

// What the callback counted, read by the main thread at the end.
struct EngineCounts
{
    std::atomic<int64_t> periods{0};
    std::atomic<int64_t> passedThrough{0}; // periods passed through unchanged while the plug-in was set up
    std::atomic<int64_t> unplayable{0};    // input events a VST 3 host cannot deliver (no mapping, programs)
    std::atomic<int64_t> lost{0};          // events that found the plug-in's lists or the port full
    std::atomic<int64_t> allocations{0};   // heap allocations made inside runPeriod
};

// Everything it needs is made by the constructor: the block is sized for the largest period JACK gives, and
// a longer one would run in several blocks. runPeriod neither allocates, locks, blocks nor throws.
class LiveEngine
{
public:
    static constexpr Steinberg::int32 kMaxBlock = 8192;

    // The instance must be active with a maxSamplesPerBlock of kMaxBlock.
    LiveEngine(host::PluginInstance& plugin, EditQueue& edits, double sampleRate);
    LiveEngine(const LiveEngine&) = delete;
    LiveEngine& operator=(const LiveEngine&) = delete;

    // One period: input bytes become the plug-in's input as in an offline rendering, pending edits
    // arrive at the period's start, and the output events leave at their offsets.
    void runPeriod(const MidiInput& input, MidiOutput& output, uint32_t frames,
                   const PeriodTempo& tempo) noexcept;

    // Off the real-time thread: restarts the plug-in at another sample rate while the callback passes
    // MIDI through unchanged. Waits (yielding) only for a period running right now to end.
    Steinberg::tresult changeSampleRate(double sampleRate);

    const EngineCounts& counts() const { return tally; }
    double sampleRate() const { return rate.load(); }

private:
    void process(const MidiInput& input, MidiOutput& output, uint32_t frames,
                 const PeriodTempo& tempo) noexcept;
    void passThrough(const MidiInput& input, MidiOutput& output) noexcept;

    host::PluginInstance& plugin;
    EditQueue& edits;
    lissor::MidiMappingTable mapping;
    host::ProcessBlock block;
    std::atomic<double> rate; // read by JACK's notification thread too
    int64_t position = 0;
    std::atomic<bool> busy{false}; // held by whichever thread uses the plug-in's processing now
    EngineCounts tally;
};

} // namespace kiv::live

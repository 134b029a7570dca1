// LiveEngine: the body of a real-time host's process callback, which runs the plug-in on one period of MIDI.
#pragma once

#include "hosting/midi_intake.h"
#include "hosting/plugin_instance.h"
#include "hosting/process_block.h"
#include "live/edit_queue.h"
#include "live/midi_ports.h"
#include "live/sounding_state.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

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
    std::atomic<int64_t> unplayable{0};    // input events a VST 3 host cannot deliver, passed on as they came
    std::atomic<int64_t> lost{0};          // events that found the plug-in's lists or the port full
    std::atomic<int64_t> allocations{0};   // heap allocations made inside runPeriod
};

// Everything it needs is made by the constructor: the block is sized for the largest period JACK gives, and
// a longer one would run in several blocks. runPeriod neither allocates, locks, blocks nor throws.
class LiveEngine
{
public:
    static constexpr Steinberg::int32 kMaxBlock = 8192;
    // Points per parameter in one block: a controller moved faster than MIDI's wire carries; the rest
    // passes on as it came.
    static constexpr Steinberg::int32 kPointsPerParameter = 256;
    // Input events of one block held back to pass on in time order with the plug-in's output.
    static constexpr size_t kMaxHeld = 4096;

    // The instance must be active with a maxSamplesPerBlock of kMaxBlock.
    LiveEngine(host::PluginInstance& plugin, EditQueue& edits, double sampleRate);
    LiveEngine(const LiveEngine&) = delete;
    LiveEngine& operator=(const LiveEngine&) = delete;

    // One period: input bytes become the plug-in's input as in an offline rendering, pending edits
    // arrive at the period's start, and the output events leave at their offsets. What the plug-in
    // cannot take (program changes, system messages, what its lists refuse) leaves at its own frame.
    void runPeriod(const MidiInput& input, MidiOutput& output, uint32_t frames,
                   const PeriodTempo& tempo) noexcept;

    // Off the real-time thread: restarts the plug-in at another sample rate while the callback passes
    // MIDI through unchanged. First a period finishes the ramps the output is in the middle of (a
    // restarted plug-in forgets them), waiting for it at most a while; then it waits (yielding) only for a
    // period running right now to end. When the plug-in does not start again, MIDI passes through until a
    // restart succeeds.
    Steinberg::tresult changeSampleRate(double sampleRate);

    // Off the real-time thread, before the client stops: the next period ends with the events that close
    // what the output left sounding (see SoundingState), and every period after it is silent. True once
    // that period ran, false when none ran within the time.
    bool finish(std::chrono::milliseconds timeout);

    const EngineCounts& counts() const { return tally; }
    double sampleRate() const { return rate.load(); }

private:
    void process(const MidiInput& input, MidiOutput& output, uint32_t frames,
                 const PeriodTempo& tempo) noexcept;
    void passThrough(const MidiInput& input, MidiOutput& output) noexcept;
    bool write(MidiOutput& output, uint32_t frame, const uint8_t* bytes, size_t size) noexcept;

    host::PluginInstance& plugin;
    EditQueue& edits;
    host::ProcessBlock block;
    host::MidiIntake intake;  // fills the block
    std::atomic<double> rate; // read by JACK's notification thread too
    int64_t position = 0;
    std::atomic<bool> busy{false}; // held by whichever thread uses the plug-in's processing now
    bool processing = true;        // false after a failed restart; guarded by busy
    std::vector<uint32_t> held;    // input indices of one block, capacity kMaxHeld
    SoundingState sounding;
    enum Closing : int
    {
        kOpen,
        kSettleAsked, // the next period finishes the ramps, then kSettled
        kSettled,     // the ramps were finished: MIDI passes as it came until the restart reopens
        kAsked,       // the next period closes everything, then kClosed
        kClosed
    };
    bool awaitPeriod(Closing asked, Closing until, std::chrono::milliseconds timeout);
    std::atomic<int> closing{kOpen};
    EngineCounts tally;
};

} // namespace kiv::live

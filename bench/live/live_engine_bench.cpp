// The live engine's period (the body of JACK's process callback) at 64 and 1024 frames through the built
// bundle, with a controller moving and a note, beside copying the same MIDI straight through.
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "live/live_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{

using kiv::live::LiveEngine;

constexpr double kRate = 48000.0;

// A period's events: CC 11 every 32 frames sweeping up and down, a note on channel 1, CC 1 passing.
class FakeInput : public kiv::live::MidiInput
{
public:
    explicit FakeInput(uint32_t frames)
    {
        for (uint32_t f = 0; f < frames; f += 32)
            events.push_back({f, {0xB0, 11, 0}, 3});
        events.push_back({frames / 2, {0x90, 60, 100}, 3});
        events.push_back({frames / 2, {0xB0, 1, 64}, 3});
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
    }
    // The controller's values for the next period: a triangle over the periods, as a hand on a fader.
    void advance()
    {
        for (Event& e : events)
            if (e.bytes[1] == 11 && e.bytes[0] == 0xB0)
            {
                value = (value + 1) % 254;
                e.bytes[2] = static_cast<uint8_t>(value < 127 ? value : 253 - value);
            }
    }
    uint32_t count() const noexcept override { return static_cast<uint32_t>(events.size()); }
    bool event(uint32_t index, uint32_t& frame, const uint8_t*& bytes, size_t& size) const noexcept override
    {
        frame = events[index].frame;
        bytes = events[index].bytes.data();
        size = events[index].size;
        return true;
    }

private:
    struct Event
    {
        uint32_t frame;
        std::array<uint8_t, 3> bytes;
        size_t size;
    };
    std::vector<Event> events;
    int value = 0;
};

// A port buffer that keeps nothing, as JACK's is cleared every period.
class FakeOutput : public kiv::live::MidiOutput
{
public:
    bool write(uint32_t frame, const uint8_t* bytes, size_t size) noexcept override
    {
        benchmark::DoNotOptimize(frame);
        benchmark::DoNotOptimize(bytes[0]);
        written += size;
        return true;
    }
    size_t written = 0;
};

void BM_LivePeriod(benchmark::State& state)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    kiv::host::PluginModule module(KIV_MODULE_PATH);
    kiv::host::InstanceSetup setup;
    setup.sampleRate = kRate;
    setup.maxSamplesPerBlock = LiveEngine::kMaxBlock;
    kiv::host::PluginInstance plugin(module.factory(), setup);
    if (!plugin.ok())
    {
        state.SkipWithError(plugin.error().c_str());
        return;
    }
    kiv::live::EditQueue edits;
    LiveEngine engine(plugin, edits, kRate);
    FakeInput input(frames);
    FakeOutput output;
    const kiv::live::PeriodTempo tempo;
    for (auto _ : state)
    {
        input.advance();
        engine.runPeriod(input, output, frames, tempo);
    }
    state.counters["allocations"] = static_cast<double>(engine.counts().allocations.load());
    state.counters["bytes_out"] =
        benchmark::Counter(static_cast<double>(output.written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LivePeriod)->Arg(64)->Arg(1024);

// The baseline: the same period's MIDI copied from input to output, as a plain MIDI through would.
void BM_CopyPeriod(benchmark::State& state)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    FakeInput input(frames);
    FakeOutput output;
    for (auto _ : state)
    {
        input.advance();
        for (uint32_t i = 0; i < input.count(); ++i)
        {
            uint32_t frame = 0;
            const uint8_t* bytes = nullptr;
            size_t size = 0;
            if (input.event(i, frame, bytes, size))
                output.write(frame, bytes, size);
        }
    }
}
BENCHMARK(BM_CopyPeriod)->Arg(64)->Arg(1024);

} // namespace

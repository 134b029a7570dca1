// Runs a fixed number of live periods on the busy input, for instruction counts under callgrind:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='kiv::bench::profiledPeriod*'
//            bench_live_profile [periods]
// The period is the processor benchmarks' busy block as a MIDI port would carry it: 512 frames at 44.1 kHz,
// 32 controller messages on channels 1 and 2 and 16 notes, through the built bundle.
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "live/live_engine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kiv::bench
{

constexpr uint32_t kFrames = 512;
constexpr double kRate = 44100.0;

// The busy block's content: controllers 11 and 1 on channel 1, 11 and 7 on channel 2, notes on channel 1.
class BusyPeriod : public live::MidiInput
{
public:
    BusyPeriod()
    {
        static constexpr std::array<std::array<uint8_t, 2>, 4> kSources = {
            {{0xB0, 11}, {0xB1, 11}, {0xB0, 1}, {0xB1, 7}}};
        for (uint32_t i = 0; i < 32; ++i)
        {
            const auto& source = kSources[i % 4];
            events.push_back(
                {i * kFrames / 32, {source[0], source[1], static_cast<uint8_t>((i * 37) % 128)}});
        }
        for (uint32_t i = 0; i < 16; ++i)
            events.push_back(
                {i * kFrames / 16,
                 {static_cast<uint8_t>(i % 2 == 0 ? 0x90 : 0x80), static_cast<uint8_t>(48 + i / 2),
                  static_cast<uint8_t>(i % 2 == 0 ? 102 : 0)}});
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
    }
    uint32_t count() const noexcept override { return static_cast<uint32_t>(events.size()); }
    bool event(uint32_t index, uint32_t& frame, const uint8_t*& bytes, size_t& size) const noexcept override
    {
        frame = events[index].frame;
        bytes = events[index].bytes.data();
        size = events[index].bytes.size();
        return true;
    }

private:
    struct Event
    {
        uint32_t frame;
        std::array<uint8_t, 3> bytes;
    };
    std::vector<Event> events;
};

// A port buffer that keeps nothing, as JACK's is cleared every period.
class CountingOutput : public live::MidiOutput
{
public:
    bool write(uint32_t, const uint8_t*, size_t) noexcept override
    {
        ++written;
        return true;
    }
    size_t written = 0;
};

// Not inlined, so that callgrind can collect exactly this.
[[gnu::noinline]] void profiledPeriod(live::LiveEngine& engine, const live::MidiInput& input,
                                      live::MidiOutput& output, const live::PeriodTempo& tempo)
{
    engine.runPeriod(input, output, kFrames, tempo);
}

} // namespace kiv::bench

int main(int argc, char** argv)
{
    using namespace kiv;
    const long periods = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    host::PluginModule module(KIV_MODULE_PATH);
    host::InstanceSetup setup;
    setup.sampleRate = bench::kRate;
    setup.maxSamplesPerBlock = live::LiveEngine::kMaxBlock;
    host::PluginInstance plugin(module.factory(), setup);
    if (!plugin.ok())
    {
        std::fprintf(stderr, "%s\n", plugin.error().c_str());
        return 1;
    }
    live::EditQueue edits;
    live::LiveEngine engine(plugin, edits, bench::kRate);
    const bench::BusyPeriod input;
    bench::CountingOutput output;
    const live::PeriodTempo tempo;
    for (long i = 0; i < periods; ++i)
        bench::profiledPeriod(engine, input, output, tempo);
    std::printf("live busy: %ld periods of %u frames, %zu events out in all\n", periods, bench::kFrames,
                output.written);
    return 0;
}

// The live engine's period without a JACK server: what the plug-in cannot take passes on at its own frame,
// in time order with the plug-in's output; a period's controllers all arrive; after a failed restart only
// MIDI passes.
#include "fake_plugin.h"

#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "live/live_engine.h"
#include "live/sample_rate_hand_off.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using kiv::live::LiveEngine;

struct PortEvent
{
    uint32_t frame = 0;
    std::vector<uint8_t> bytes;
    bool operator==(const PortEvent&) const = default;
};

class ListInput : public kiv::live::MidiInput
{
public:
    explicit ListInput(std::vector<PortEvent> list) : list(std::move(list)) {}
    uint32_t count() const noexcept override { return static_cast<uint32_t>(list.size()); }
    bool event(uint32_t index, uint32_t& frame, const uint8_t*& bytes, size_t& size) const noexcept override
    {
        frame = list[index].frame;
        bytes = list[index].bytes.data();
        size = list[index].bytes.size();
        return true;
    }

private:
    std::vector<PortEvent> list;
};

// Refuses an event earlier than the last one, as JACK's port buffer does.
class ListOutput : public kiv::live::MidiOutput
{
public:
    bool write(uint32_t frame, const uint8_t* bytes, size_t size) noexcept override
    {
        if (!list.empty() && frame < list.back().frame)
            return false;
        list.push_back({frame, {bytes, bytes + size}});
        return true;
    }
    std::vector<PortEvent> list;
};

constexpr uint32_t kPeriod = 256;
constexpr double kRate = 48000.0;

class LiveEngineTest : public ::testing::Test
{
protected:
    kiv::host::PluginModule module{KIV_MODULE_PATH};
    kiv::host::PluginInstance plugin{module.factory(), setup()};
    kiv::live::EditQueue edits;
    LiveEngine engine{plugin, edits, kRate};

    static kiv::host::InstanceSetup setup()
    {
        kiv::host::InstanceSetup s;
        s.sampleRate = kRate;
        s.maxSamplesPerBlock = LiveEngine::kMaxBlock;
        return s;
    }

    std::vector<PortEvent> run(std::vector<PortEvent> events)
    {
        const ListInput in(std::move(events));
        ListOutput out;
        engine.runPeriod(in, out, kPeriod, {});
        return out.list;
    }
};

TEST_F(LiveEngineTest, PassesOnWhatThePluginCannotTakeAtItsFrameInTimeOrder)
{
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    const std::vector<PortEvent> unplayable = {
        {3, {0xF8}},                                // clock
        {10, {0xC0, 5}},                            // program change
        {20, {0xFA}},                               // start
        {30, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}}, // SysEx
        {40, {0xF2, 0x10, 0x20}},                   // song position
        {200, {0xFC}},                              // stop
    };
    std::vector<PortEvent> input = unplayable;
    input.push_back({10, {0x90, 60, 100}});
    input.push_back({25, {0xB0, 1, 64}});
    input.push_back({200, {0x80, 60, 0}});
    std::stable_sort(input.begin(), input.end(), [](auto& a, auto& b) { return a.frame < b.frame; });

    const std::vector<PortEvent> output = run(input);
    for (const PortEvent& e : unplayable)
        EXPECT_NE(std::find(output.begin(), output.end(), e), output.end())
            << "status 0x" << std::hex << int(e.bytes[0]) << " at frame " << std::dec << e.frame;
    for (const PortEvent& e : {PortEvent{10, {0x90, 60, 100}}, PortEvent{25, {0xB0, 1, 64}}})
        EXPECT_NE(std::find(output.begin(), output.end(), e), output.end()) << "the plug-in's output";
    EXPECT_EQ(output.size(), input.size());
    EXPECT_EQ(engine.counts().lost.load(), 0) << "every write came in time order";
}

// A sequencer's reset: 7 controllers on each of 16 channels, and more, all on one frame.
TEST_F(LiveEngineTest, EveryDistinctControllerOfAPeriodArrives)
{
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    std::vector<PortEvent> input;
    for (uint8_t channel = 0; channel < 16; ++channel)
        for (uint8_t cc : {0, 1, 7, 10, 32, 64, 71, 72, 73, 74, 91, 93, 94, 95, 121, 120})
            if (input.size() < 250 && !(channel == 0 && cc == 11))
                input.push_back({0, {static_cast<uint8_t>(0xB0 | channel), cc, 0}});
    ASSERT_EQ(input.size(), 250u);
    const std::vector<PortEvent> output = run(input);
    std::set<std::pair<int, int>> arrived;
    for (const PortEvent& e : output)
        if ((e.bytes[0] & 0xF0) == 0xB0)
            arrived.insert({e.bytes[0] & 0x0F, e.bytes[1]});
    EXPECT_EQ(arrived.size(), 250u);
    EXPECT_EQ(engine.counts().lost.load(), 0);
}

// A sample-rate restart makes the plug-in forget a ramp in the middle: a period before it takes the ramp to
// its target, and the note held through it stays on.
TEST_F(LiveEngineTest, ARestartFinishesTheRampsButKeepsTheNotesOn)
{
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    std::vector<PortEvent> output = run({{0, {0x90, 60, 100}}, {0, {0xB0, 11, 100}}});
    for (int i = 0; i < 4; ++i)
        run({});
    std::atomic<bool> restarted{false};
    std::thread restart(
        [&]
        {
            EXPECT_EQ(engine.changeSampleRate(44100.0), Steinberg::kResultOk);
            restarted = true;
        });
    while (!restarted)
    {
        const std::vector<PortEvent> period = run({});
        output.insert(output.end(), period.begin(), period.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    restart.join();
    const auto last11 =
        std::find_if(output.rbegin(), output.rend(),
                     [](const PortEvent& e) { return e.bytes[0] == 0xB0 && e.bytes[1] == 11; });
    ASSERT_NE(last11, output.rend());
    EXPECT_EQ(last11->bytes[2], 100) << "the ramp's target";
    EXPECT_EQ(std::count_if(output.begin(), output.end(),
                            [](const PortEvent& e) {
                                return (e.bytes[0] & 0xF0) == 0x80 || (e.bytes[0] == 0x90 && e.bytes[2] == 0);
                            }),
              0)
        << "the note stays on";
}

// A processor that refuses to become active again: the engine stops calling process and passes MIDI on.
TEST(LiveEngineRestart, AfterAFailedRestartOnlyMidiPasses)
{
    kiv::host::test::CallLog log;
    auto* processor = new kiv::host::test::FakeProcessor(&log);
    auto* controller = new kiv::host::test::FakeController(&log);
    kiv::host::InstanceSetup s;
    s.maxSamplesPerBlock = LiveEngine::kMaxBlock;
    kiv::host::PluginInstance plugin(processor->unknownCast(), controller->unknownCast(), s);
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    kiv::live::EditQueue edits;
    LiveEngine engine(plugin, edits, 48000.0);

    processor->refuseActivation = true;
    EXPECT_NE(engine.changeSampleRate(44100.0), Steinberg::kResultOk);
    const int calls = processor->processCalls;
    const ListInput in({{5, {0x90, 60, 100}}, {9, {0xB0, 1, 2}}});
    ListOutput out;
    engine.runPeriod(in, out, kPeriod, {});
    EXPECT_EQ(processor->processCalls, calls) << "process on an inactive plug-in";
    EXPECT_EQ(out.list, (std::vector<PortEvent>{{5, {0x90, 60, 100}}, {9, {0xB0, 1, 2}}}));

    processor->refuseActivation = false;
    EXPECT_EQ(engine.changeSampleRate(48000.0), Steinberg::kResultOk);
    engine.runPeriod(in, out, kPeriod, {});
    EXPECT_GT(processor->processCalls, calls) << "active again";
    processor->release();
    controller->release();
}

// 48 k to 44.1 k and back within a few milliseconds (a graph's rates changing under pw-jack): the rate taken
// is the server's last, and it is taken once.
TEST(LiveSampleRateHandOff, TheServersLatestRateIsTakenOnce)
{
    kiv::live::SampleRateHandOff handOff;
    EXPECT_EQ(handOff.take(), 0u);
    handOff.offer(44100);
    handOff.offer(48000);
    EXPECT_EQ(handOff.take(), 48000u);
    EXPECT_EQ(handOff.take(), 0u);
}

} // namespace

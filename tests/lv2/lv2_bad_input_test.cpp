// Input an LV2 host may hand the plug-in that it cannot use: nothing crashes, nothing is written past the
// output's capacity, and what could not be placed is counted.
#include "lv2_test_host.h"

#include <gtest/gtest.h>
#include <lv2/atom/atom.h>

#include <limits>
#include <string>

namespace
{

using kiv::lv2test::InputEvent;
using kiv::lv2test::InstanceOptions;
using kiv::lv2test::Lv2Instance;
using kiv::lv2test::Lv2World;

// Frames in the parameterised cases' run. Frames 0 to 511 lie inside the block, so an event at
// kBlock itself is already outside it.
constexpr uint32_t kBlock = 512;

// Pass-through controllers on channel 3, one every eight frames.
std::vector<InputEvent> passThrough(int count)
{
    std::vector<InputEvent> events;
    // Fifty events end at frame 49 * 8 = 392, inside the block, so the output's capacity alone
    // decides how many get through. The modulo keeps the value a legal data byte of 0 to 127.
    for (int i = 0; i < count; ++i)
        events.push_back({i * 8, {0xB2, 1, static_cast<uint8_t>(i % 128)}});
    return events;
}

// One row of the table. In each row delivered, unplaceable, foreign and lost add up to the number
// of events, so no event may vanish uncounted or be counted twice.
struct BadInput
{
    const char* name;
    std::vector<InputEvent> events;
    uint32_t outputCapacity;
    size_t delivered;     // events that reach the output
    uint64_t unplaceable; // counted so
    uint64_t foreign;
    uint64_t lost;
};

class Lv2BadInput : public testing::TestWithParam<BadInput>
{
};

TEST_P(Lv2BadInput, IsCountedAndNothingIsWrittenPastTheOutput)
{
    const BadInput& c = GetParam();
    Lv2World world;
    InstanceOptions options;
    options.outputCapacity = c.outputCapacity;
    Lv2Instance instance(world, options);
    ASSERT_TRUE(instance.ok());
    // Copied because the parameter is const and the marked events still need their real type. The
    // table is built before the test has a world to map URIs in, so a row can't hold the URID
    // itself.
    std::vector<InputEvent> events = c.events;
    for (InputEvent& e : events)
        if (e.type == 1) // a type of the host's own
            e.type = world.urids().map(LV2_ATOM__Int);
    const auto out = instance.run(kBlock, events);
    EXPECT_FALSE(instance.outputOverrun());
    EXPECT_EQ(c.delivered, out.size());
    EXPECT_EQ(c.unplaceable, instance.counters().unplaceable.load());
    EXPECT_EQ(c.foreign, instance.counters().foreign.load());
    EXPECT_EQ(c.lost, instance.counters().lost.load());
}

const uint32_t kRoomy = 32768;

// The small capacities count bytes: 16 for the sequence's header, then 24 per event, which is 16
// of event header and three MIDI bytes padded to 8. So 16 + 2 * 24 = 64 holds two of fifty events
// and 48 are lost; 20 leaves 4 bytes after the header, too few for an event; 8 can't hold the
// header.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lv2BadInput,
    testing::Values(
        BadInput{"OtherAtomTypes",
                 {{0, {1, 0, 0, 0}, 1}, {10, {0xB2, 1, 5}}, {20, {2, 0, 0, 0}, 1}},
                 kRoomy,
                 1,
                 0,
                 2,
                 0},
        BadInput{"PastTheBlocksEnd",
                 {{10, {0xB2, 1, 5}}, {kBlock, {0xB2, 1, 6}}, {kBlock + 900, {0xB2, 1, 7}}},
                 kRoomy,
                 1,
                 2,
                 0,
                 0},
        BadInput{"MessageCutShort",
                 {{0, {0xB2, 1}}, {1, {0xB2}}, {2, {}}, {3, {0x90, 60}}, {4, {0xB2, 1, 9}}},
                 kRoomy,
                 1,
                 4,
                 0,
                 0},
        BadInput{
            "SystemMessages", {{0, {0xF8}}, {1, {0xF0, 0x7E, 0xF7}}, {2, {0xB2, 1, 9}}}, kRoomy, 1, 2, 0, 0},
        BadInput{"OutputForTwoEvents", passThrough(50), 16 + 2 * 24, 2, 0, 0, 48},
        BadInput{"OutputForNoEvent", passThrough(50), 20, 0, 0, 0, 50},
        BadInput{"OutputSmallerThanASequence", passThrough(50), 8, 0, 0, 0, 50},
        BadInput{"NoOutputAtAll", passThrough(50), 0, 0, 0, 0, 50}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(Lv2BadInput, ARunOfNoFramesAndUnconnectedPortsDoNothing)
{
    Lv2World world;
    Lv2Instance instance(world);
    ASSERT_TRUE(instance.ok());
    // Three events are offered, but a run of zero frames has no frame to place them at and must
    // give no output.
    EXPECT_TRUE(instance.run(0, passThrough(3)).empty());
    lilv_instance_connect_port(instance.lilv(), 0, nullptr);
    lilv_instance_connect_port(instance.lilv(), 1, nullptr);
    for (uint32_t p = 2; p < 6; ++p)
        lilv_instance_connect_port(instance.lilv(), p, nullptr);
    lilv_instance_connect_port(instance.lilv(), 99, nullptr);
    // Nothing is checked after this run: the test passes when it returns with these ports
    // connected to null.
    lilv_instance_run(instance.lilv(), 256);
}

// A host without urid:map, or with a sample rate that is no positive number, gets no instance (and the
// reason in its log when it gives one), never a crash.
TEST(Lv2BadInput, AnInstanceWithoutTheMapOrWithoutASampleRateIsRefused)
{
    Lv2World world;
    ASSERT_NE(nullptr, world.plugin());
    const LV2_Feature map{LV2_URID__map, world.urids().mapFeature()};
    const LV2_Feature* none[] = {nullptr};
    const LV2_Feature* withMap[] = {&map, nullptr};
    // Tried both with a feature list that holds just its terminator and with no list at all, as
    // the two take different paths in code that walks the list.
    EXPECT_EQ(nullptr, lilv_plugin_instantiate(world.plugin(), 48000.0, none));
    EXPECT_EQ(nullptr, lilv_plugin_instantiate(world.plugin(), 48000.0, nullptr));
    // NaN compares false with every number, so a test for "rate <= 0" alone would let it through,
    // and infinity passes a test for "rate > 0".
    for (const double rate :
         {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(nullptr, lilv_plugin_instantiate(world.plugin(), rate, withMap)) << rate;
    // The same features with a usable rate do give an instance, which shows that the refusals
    // above came from the rate and not from a plug-in that can't be instantiated here.
    LilvInstance* fine = lilv_plugin_instantiate(world.plugin(), 48000.0, withMap);
    EXPECT_NE(nullptr, fine);
    lilv_instance_free(fine);
}

} // namespace

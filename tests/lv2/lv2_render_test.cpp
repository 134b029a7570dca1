// The LV2 plug-in against the VST 3 module on the demo: the same events at the same frames, whatever the
// block size, the tempo map or the parameters; and no allocation in a block longer than announced.
#include "lv2_test_host.h"

#include "demo_midi/demo_sequence.h"
#include "host/allocation_counter.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "lissor/offline_render.h"
#include "lissor/plain_parameters.h"
#include "product/cc_lissor_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace
{

using namespace kiv::host;
using namespace kiv::lissor;
using kiv::lv2test::InstanceOptions;
using kiv::lv2test::Lv2Instance;
using kiv::lv2test::Lv2World;

// Compares sequences rendered through both plug-in formats. The VST 3 render comes first, because
// the LV2 render replays the messages that result recorded as its input and checks its own
// counters against it. Both outputs pass through normalised() before they are compared, so frame
// and content decide, not the order within a frame. Two tests also demand that a changed tempo map
// or parameter set alters the output, which equality alone would not show. The last test drives an
// LV2 instance directly and counts allocations during a single run.
constexpr double kRate = 44100.0;

// Simultaneous messages in one order; a note-on of velocity 0 is the note-off the port carries.
std::vector<MidiMessage> normalised(std::vector<MidiMessage> messages)
{
    for (MidiMessage& m : messages)
    {
        // Zeroed so that a comparison of whole messages rests on the frame in `sample`, not on a
        // time in floating point.
        m.seconds = 0;
        // Must come before the sort, since the kind is a sort key: a note-on 60 with velocity 0
        // and a note-off 60 with velocity 0 have to land in the same place.
        if (m.kind == MidiKind::NoteOn && m.data2 == 0)
            m.kind = MidiKind::NoteOff;
    }
    std::stable_sort(messages.begin(), messages.end(),
                     [](const MidiMessage& a, const MidiMessage& b)
                     {
                         return std::tie(a.sample, a.kind, a.channel, a.data1, a.data2) <
                                std::tie(b.sample, b.kind, b.channel, b.data1, b.data2);
                     });
    return messages;
}

// One parameter under both its names: the spec gives the VST 3 id and range, the symbol names the
// LV2 control port. `plain` is in the parameter's own units, so only the VST 3 side has to
// normalise it.
struct Setting
{
    const kiv::ParamSpec* param;
    const char* symbol;
    float plain;
};

RenderResult renderVst3(const MidiSequence& input, int32_t blockSize,
                        const std::vector<Setting>& settings = {})
{
    kiv::host::PluginModule module(KIV_MODULE_PATH);
    EXPECT_TRUE(module.ok()) << module.error();
    kiv::host::InstanceSetup setup;
    setup.sampleRate = kRate;
    setup.maxSamplesPerBlock = blockSize;
    kiv::host::PluginInstance plugin(module.factory(), setup);
    EXPECT_TRUE(plugin.ok()) << plugin.error();
    RenderOptions options;
    options.sampleRate = kRate;
    options.blockSize = blockSize;
    for (const Setting& s : settings)
        options.parameters.emplace_back(s.param->id, normalizedForPlain(*s.param, s.plain));
    return renderOffline(plugin, input, options);
}

// Takes the VST 3 result as well as the input, so that both renders play the same messages over
// the same number of samples. `options` is a copy, which lets the sample rate be set here without
// touching the caller's.
std::vector<MidiMessage> renderLv2(const RenderResult& reference, const MidiSequence& input,
                                   int32_t blockSize, InstanceOptions options,
                                   const std::vector<Setting>& settings = {})
{
    Lv2World world;
    EXPECT_NE(nullptr, world.plugin()) << "LV2_PATH does not lead to the bundle";
    options.sampleRate = kRate;
    Lv2Instance instance(world, options);
    EXPECT_TRUE(instance.ok());
    // The ASSERT_ macros need a function returning void, so the failure is recorded above and an
    // empty list is returned by hand.
    if (!instance.ok())
        return {};
    for (const Setting& s : settings)
        instance.setControl(s.symbol, s.plain);
    // The messages come from the reference's record of its input, the tempo map from the caller's
    // sequence.
    MidiSequence played = reference.input;
    played.tempi = input.tempi;
    auto out = kiv::lv2test::renderThroughLv2(instance, played, reference.samples, blockSize, kRate);
    // A message the VST 3 render could not play must be missing here too, and be counted; an equal
    // output alone would not show that both left out the same number.
    EXPECT_EQ(static_cast<uint64_t>(reference.unplayable), instance.counters().unplaceable.load());
    EXPECT_EQ(0u, instance.counters().lost.load());
    return out;
}

class Lv2AgainstVst3 : public testing::TestWithParam<int32_t>
{
};

// The demo's first seconds, with its first ramps: under the sanitizers a block of one sample, two million
// runs through both doors for the whole demo, takes too long; the release build runs all of it.
MidiSequence excerpt(MidiSequence sequence, double seconds)
{
    // Messages at exactly `seconds` go as well. The tempo map stays whole.
    std::erase_if(sequence.messages, [&](const MidiMessage& m) { return m.seconds >= seconds; });
    sequence.durationSeconds = seconds;
    return sequence;
}

TEST_P(Lv2AgainstVst3, TheDemoGivesTheSameEventsAtTheSameFrames)
{
    const int32_t block = GetParam();
    // Only the block of one sample in a sanitized build is shortened; the other combinations play
    // the whole demo.
    const MidiSequence demo = block == 1 && KIV_SANITIZED ? excerpt(demoSequence(), 9.0) : demoSequence();
    const RenderResult vst3 = renderVst3(demo, block);
    // Two empty outputs would compare equal, so a minimum is required first. The 9-second excerpt
    // falls under the 10-second limit and needs more than 150 messages, the full demo more than
    // 500.
    ASSERT_GT(vst3.output.messages.size(), demo.durationSeconds < 10 ? 150u : 500u);
    InstanceOptions options;
    options.maxBlockLength = block;
    EXPECT_EQ(normalised(vst3.output.messages), normalised(renderLv2(vst3, demo, block, options)));
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, Lv2AgainstVst3, testing::Values(1, 64, 512, 4096),
                         [](const testing::TestParamInfo<int32_t>& info)
                         { return "Block" + std::to_string(info.param); });

TEST(Lv2Render, WithoutTheOptionsFeatureAndWithBlocksLongerThanAnnouncedTheEventsStayTheSame)
{
    const MidiSequence demo = demoSequence();
    const RenderResult vst3 = renderVst3(demo, 4096);
    InstanceOptions none;
    none.giveOptions = false;
    EXPECT_EQ(normalised(vst3.output.messages), normalised(renderLv2(vst3, demo, 4096, none)));
    InstanceOptions small;
    // 4096 frames against 300 announced take at least 14 pieces: 13 of 300 make 3900, and 196 are
    // left.
    small.maxBlockLength = 300; // each run is split inside
    EXPECT_EQ(normalised(vst3.output.messages), normalised(renderLv2(vst3, demo, 4096, small)));
}

TEST(Lv2Render, ATempoChangeMidFileIsFollowed)
{
    MidiSequence changing = demoSequence();
    // Each entry holds seconds, quarters and BPM, and the quarters must agree with the entries
    // before: 10 s at 120 BPM give 20, and 15 s more at 90 BPM add 22.5, hence 42.5.
    changing.tempi = {{0.0, 0.0, 120.0}, {10.0, 20.0, 90.0}, {25.0, 42.5, 150.0}};
    const RenderResult vst3 = renderVst3(changing, 512);
    const auto lv2 = renderLv2(vst3, changing, 512, {});
    EXPECT_EQ(normalised(vst3.output.messages), normalised(lv2));
    // The control: if both plug-ins ignored the tempo map, the comparison above would still hold.
    const RenderResult steady = renderVst3(demoSequence(), 512);
    EXPECT_NE(normalised(steady.output.messages), normalised(lv2))
        << "the ramps after 10 s follow the new tempo";
}

TEST(Lv2Render, ControlPortValuesActAsTheSameParameterValues)
{
    using namespace qeb::cc_lissor;
    const std::vector<Setting> settings = {{&kRampSpec, "ramping_time", 9.f},
                                           {&kFastWindowSpec, "fast_window", 2.5f},
                                           {&kInstantWindowSpec, "instant_window", 7.f}};
    const MidiSequence demo = demoSequence();
    const RenderResult vst3 = renderVst3(demo, 512, settings);
    EXPECT_EQ(normalised(vst3.output.messages), normalised(renderLv2(vst3, demo, 512, {}, settings)));
    // The same control for the parameters: settings that reached neither plug-in would also give
    // equal outputs.
    EXPECT_NE(normalised(renderVst3(demo, 512).output.messages), normalised(vst3.output.messages));
}

TEST(Lv2Render, ABlockLongerThanTheAnnouncedMaximumAllocatesNothing)
{
    Lv2World world;
    InstanceOptions options;
    options.maxBlockLength = 256;
    Lv2Instance instance(world, options);
    ASSERT_TRUE(instance.ok());
    std::vector<kiv::lv2test::InputEvent> events;
    // Controller 11 on channel 1 every 40 frames, the last at 7960. The value climbs to 127 and
    // falls back to 0 at frame 5120.
    for (int i = 0; i < 200; ++i)
        events.push_back({i * 40, {0xB0, 11, static_cast<uint8_t>(i % 128)}});
    events.push_back({8100, {0x92, 60, 100}});
    // The events are prepared before the counter exists, so that building the input stays out of
    // the count.
    instance.prepare(events);
    kiv::host::AllocationCounter counter;
    // A single run of 9000 frames against 256 announced, so at least 36 pieces if none is longer
    // than the maximum.
    instance.runPrepared(9000);
    EXPECT_EQ(0, counter.count());
    EXPECT_EQ(0u, instance.counters().unplaceable.load());
}

} // namespace

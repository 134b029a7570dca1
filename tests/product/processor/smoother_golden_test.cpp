// One long fixed stream rendered with many block sizes: every rendering sends the same events at the same
// absolute positions as the sample-by-sample reference smoother.
#include "smoother_oracle.h"
#include "smoother_rig.h"
#include "smoother_scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qeb::cc_lissor::test
{
namespace
{

constexpr double kSeconds = 240.0;

struct Golden
{
    Scenario scenario;
    std::vector<Emitted> expected;
};

const Golden& golden()
{
    static const Golden g = []
    {
        Golden made{makeScenario(0xC0FFEE, kSeconds), {}};
        made.expected = SmootherOracle(made.scenario.sampleRate, made.scenario.tempo)
                            .run(made.scenario.cues, made.scenario.length);
        return made;
    }();
    return g;
}

// The stream is only a good witness if it makes the smoother do all it can: slow ramps and fast glides.
TEST(SmootherGolden, StreamExercisesSlowRampsAndFastGlides)
{
    int glideSteps = 0;
    int slowSteps = 0;
    const Emitted* last = nullptr;
    for (const Emitted& e : golden().expected)
    {
        if (e.kind != kiv::MidiEventKind::ControlChange || e.channel != 0)
            continue;
        if (last != nullptr && last->data1 == e.data1 &&
            (e.value == last->value + 1 || e.value + 1 == last->value))
        {
            glideSteps += e.at - last->at == 44;
            slowSteps += e.at - last->at >= 600;
        }
        last = &e;
    }
    EXPECT_GE(glideSteps, 200);
    EXPECT_GE(slowSteps, 200);
    EXPECT_GE(golden().scenario.cues.size(), 5000u);
}

// FNV-1a over every field of every expected event, so that a system whose reference differs shows.
uint64_t digest(const std::vector<Emitted>& events)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    const auto mix = [&hash](uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
        {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 0x100000001B3ull;
        }
    };
    for (const Emitted& e : events)
    {
        mix(static_cast<uint64_t>(e.at), 8);
        mix(static_cast<uint64_t>(e.kind), 1);
        mix(e.channel, 1);
        mix(e.data1, 2);
        mix(e.value, 2);
    }
    return hash;
}

// The stream and the reference's answer are the same on Linux and on Windows, so the block renderings
// below, held to the reference on each system, send the same events at the same positions on both.
TEST(SmootherGolden, TheReferenceIsTheSameOnEverySystem)
{
    EXPECT_EQ(golden().scenario.cues.size(), 6967u);
    EXPECT_EQ(golden().expected.size(), 14712u);
    EXPECT_EQ(digest(golden().expected), 14448916453975927787ull);
}

struct BlockPlan
{
    const char* name;
    std::vector<int32_t> sizes; // taken in turn
};

class SmootherGoldenBlocks : public testing::TestWithParam<BlockPlan>
{
};

TEST_P(SmootherGoldenBlocks, MatchTheSampleBySampleReference)
{
    const Golden& g = golden();
    SmootherRig rig(g.scenario.sampleRate);
    rig.setTempo(g.scenario.tempo);
    for (const Cue& cue : g.scenario.cues)
        rig.add(cue);
    rig.runUntil(g.scenario.length, GetParam().sizes);

    const std::vector<Emitted>& seen = rig.emitted();
    const size_t common = std::min(seen.size(), g.expected.size());
    size_t i = 0;
    while (i < common && seen[i] == g.expected[i])
        ++i;
    if (i < common)
        FAIL() << "first difference at event " << i << ": " << seen[i] << " instead of " << g.expected[i];
    EXPECT_EQ(seen.size(), g.expected.size());
}

INSTANTIATE_TEST_SUITE_P(Smoother, SmootherGoldenBlocks,
                         testing::Values(BlockPlan{"Blocks32", {32}}, BlockPlan{"Blocks512", {512}},
                                         BlockPlan{"Blocks4096", {4096}},
                                         BlockPlan{"Irregular",
                                                   {1, 2, 3, 17, 64, 100, 511, 512, 513, 1000, 2047, 4096,
                                                    4095, 7, 333, 2500, 1, 1, 4000}}),
                         [](const testing::TestParamInfo<BlockPlan>& info) { return info.param.name; });

} // namespace
} // namespace qeb::cc_lissor::test

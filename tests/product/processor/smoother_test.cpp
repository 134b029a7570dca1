// The smoother through the processor's VST 3 interfaces: ramps, fast and instant windows, channel policy,
// tempo, "Target CC" changes, and the settings as each parameter sets them.
#include "smoother_rig.h"

#include "product/cc_lissor_params.h"

#include "hosting/events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qeb::cc_lissor::test
{
namespace
{

using kiv::MidiEventKind;

constexpr uint16_t kModWheel = 1;
constexpr uint16_t kExpression = 11;
constexpr uint8_t kSmoothed = 0;  // MIDI channel 1
constexpr uint8_t kImmediate = 1; // MIDI channel 2
constexpr uint8_t kThird = 2;     // MIDI channel 3

Emitted out(int64_t at, uint16_t value, uint16_t controller = kExpression, uint8_t channel = kSmoothed)
{
    return Emitted::cc(at, channel, controller, value);
}

// Steps of a ramp: values from..to, the first at `first`, then one every `interval` samples.
std::vector<Emitted> steps(int from, int to, int64_t first, int64_t interval,
                           uint16_t controller = kExpression)
{
    std::vector<Emitted> s;
    const int dir = to >= from ? 1 : -1;
    for (int v = from, i = 0;; v += dir, ++i)
    {
        s.push_back(out(first + i * interval, static_cast<uint16_t>(v), controller));
        if (v == to)
            break;
    }
    return s;
}

std::vector<Emitted> operator+(std::vector<Emitted> a, const std::vector<Emitted>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Cue setting(int64_t at, Steinberg::Vst::ParamID id, double normalized)
{
    return Cue::setting(at, id, normalized);
}

struct ScenarioCase
{
    const char* name;
    double tempo;
    std::vector<Cue> cues;
    int64_t length;
    std::vector<Emitted> expected; // everything sent out, in order
};

// Each scenario is rendered with several block sizes; the output must not depend on them.
class SmootherScenario : public testing::TestWithParam<std::tuple<ScenarioCase, int32_t>>
{
};

TEST_P(SmootherScenario, SendsExactlyTheExpectedEvents)
{
    const auto& [c, blockSize] = GetParam();
    SmootherRig rig;
    rig.setTempo(c.tempo);
    for (const Cue& cue : c.cues)
        rig.add(cue);
    rig.runUntil(c.length, blockSize);
    EXPECT_EQ(rig.emitted(), c.expected);
}

const ScenarioCase kScenarios[] = {
    // 22050 samples per quarter x 4 / 127 values = 694.49: one step every 694 samples, the last 126 x 694
    // later.
    {"RampTo127At120Bpm", 120.0, {Cue::cc(0, kSmoothed, kExpression, 127)}, 120000, steps(1, 127, 0, 694)},
    {"RampTo127At60Bpm", 60.0, {Cue::cc(0, kSmoothed, kExpression, 127)}, 200000, steps(1, 127, 0, 1388)},
    {"RampStartingMidBlock",
     120.0,
     {Cue::cc(300, kSmoothed, kExpression, 5)},
     100000,
     steps(1, 5, 300, 17640)},
    {"RampDown",
     120.0,
     {Cue::cc(0, kImmediate, kExpression, 100), Cue::cc(230000, kSmoothed, kExpression, 96)},
     400000,
     std::vector{out(0, 100, kExpression, kImmediate)} + steps(99, 96, 230000, 22050)},
    // 16 quarters over one value: 352800 samples, longer than the quiet spell, so the step waits for it.
    {"IntervalLongerThanTheQuietSpellDelaysTheStep",
     120.0,
     {setting(0, kRampId, 1.0), Cue::cc(0, kImmediate, kExpression, 40),
      Cue::cc(230000, kSmoothed, kExpression, 41)},
     400000,
     {out(0, 40, kExpression, kImmediate), out(352800, 41)}},
    // Inside the fast window: a jump of at most 20 values is sent at once and ends the ramp...
    {"SmallJumpDuringRampIsSentAtOnce",
     120.0,
     {Cue::cc(0, kSmoothed, kExpression, 127), Cue::cc(5000, kSmoothed, kExpression, 20)},
     100000,
     steps(1, 8, 0, 694) + std::vector{out(5000, 20)}},
    // ... a larger one glides at one value per millisecond (44 samples).
    {"LargeJumpDuringRampGlides",
     120.0,
     {Cue::cc(0, kSmoothed, kExpression, 127), Cue::cc(5000, kSmoothed, kExpression, 58)},
     100000,
     steps(1, 8, 0, 694) + steps(9, 58, 5000, 44)},
    // A new value during a glide turns it round from where it is, without waiting for a fresh interval.
    {"GlideTurnsBack",
     120.0,
     {Cue::cc(0, kImmediate, kExpression, 100), Cue::cc(1, kSmoothed, kExpression, 0),
      Cue::cc(200, kSmoothed, kExpression, 127)},
     10000,
     std::vector{out(0, 100, kExpression, kImmediate)} + steps(99, 96, 44, 44) + steps(97, 127, 220, 44)},
    // More than 220500 samples after the last change a jump of 3 ramps over 4 quarters: 88200 / 3 = 29400.
    {"QuietSpellThenThreeAway",
     120.0,
     {Cue::cc(0, kImmediate, kExpression, 60), Cue::cc(220501, kSmoothed, kExpression, 63)},
     400000,
     std::vector{out(0, 60, kExpression, kImmediate)} + steps(61, 63, 220501, 29400)},
    {"LastSampleOfTheFastWindowIsStillFast",
     120.0,
     {Cue::cc(0, kImmediate, kExpression, 60), Cue::cc(220500, kSmoothed, kExpression, 63)},
     400000,
     {out(0, 60, kExpression, kImmediate), out(220500, 63)}},
    {"ImmediateChannelSetsTheValueAndStopsTheRamp",
     120.0,
     {Cue::cc(0, kSmoothed, kExpression, 127), Cue::cc(5000, kImmediate, kExpression, 90),
      Cue::cc(60000, kSmoothed, kExpression, 95)},
     100000,
     steps(1, 8, 0, 694) + std::vector{out(5000, 90, kExpression, kImmediate), out(60000, 95)}},
    {"UnchangedValueAfterQuietSpellSendsNothing",
     120.0,
     {Cue::cc(0, kImmediate, kExpression, 50), Cue::cc(230000, kSmoothed, kExpression, 50)},
     240000,
     {out(0, 50, kExpression, kImmediate)}},
    {"UnchangedValueInsideFastWindowIsSentAgain",
     120.0,
     {Cue::cc(0, kImmediate, kExpression, 50), Cue::cc(1000, kSmoothed, kExpression, 50)},
     2000,
     {out(0, 50, kExpression, kImmediate), out(1000, 50)}},
    {"EverythingElsePassesThrough",
     120.0,
     {Cue::cc(10, kThird, kExpression, 33), Cue::cc(20, kSmoothed, 7, 99), Cue::note(30, kSmoothed, 60, 100),
      Cue::note(40, kImmediate, 60, 0), Cue::bend(50, kSmoothed, 8192), Cue::cc(60, kSmoothed, 128, 77),
      Cue::cc(70, 15, kExpression, 5)},
     1000,
     {out(10, 33, kExpression, kThird), out(20, 99, 7),
      Emitted{30, MidiEventKind::NoteOn, kSmoothed, 60, 100},
      Emitted{40, MidiEventKind::NoteOff, kImmediate, 60, 0},
      Emitted{50, MidiEventKind::PitchBend, kSmoothed, 8192, 0},
      Emitted{60, MidiEventKind::ChannelPressure, kSmoothed, 77, 0}, out(70, 5, kExpression, 15)}},
    {"StepAndEventAtOnePositionComeOutEventFirst",
     120.0,
     {Cue::cc(0, kSmoothed, kExpression, 127), Cue::note(694, kSmoothed, 64, 90)},
     1000,
     {out(0, 1), Emitted{694, MidiEventKind::NoteOn, kSmoothed, 64, 90}, out(694, 2)}},
    // Steps up to 99 carry controller 11; then 11 passes through and controller 1 glides from 0.
    {"TargetCcChangedDuringRamp",
     120.0,
     {Cue::cc(10, kImmediate, kExpression, 0), Cue::cc(11, kSmoothed, kExpression, 100),
      setting(100, kTargetCcId, 1.0 / 127.0), Cue::cc(200, kSmoothed, kExpression, 77),
      Cue::cc(300, kSmoothed, kModWheel, 3)},
     70000,
     std::vector{out(10, 0, kExpression, kImmediate), out(54, 1), out(98, 2), out(200, 77)} +
         steps(1, 3, 300, 29400, kModWheel)},
    // The change and its reset come first, so the event at its offset is smoothed on the new controller from
    // 0.
    {"TargetCcChangeAndEventAtOneOffset",
     120.0,
     {Cue::cc(0, kSmoothed, kExpression, 127), setting(100, kTargetCcId, 1.0 / 127.0),
      Cue::cc(100, kSmoothed, kModWheel, 10)},
     90000,
     std::vector{out(0, 1)} + steps(1, 10, 100, 8820, kModWheel)},
};

std::string scenarioName(const testing::TestParamInfo<std::tuple<ScenarioCase, int32_t>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_Block" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Smoother, SmootherScenario,
                         testing::Combine(testing::ValuesIn(kScenarios),
                                          testing::Values(1, 64, 512, 693, 4096)),
                         scenarioName);

// A host that stops sending tempo leaves the last valid one in force: 44100 x 60 / 140 x 4 / 127 = 595.3.
enum class NoTempo
{
    ContextWithoutTempo,
    NoContext,
};

class SmootherTempo : public testing::TestWithParam<NoTempo>
{
};

TEST_P(SmootherTempo, CarriesTheLastTempoIntoABlockWithout)
{
    SmootherRig rig;
    rig.setTempo(140.0);
    rig.runUntil(512);
    if (GetParam() == NoTempo::NoContext)
        rig.removeContext();
    else
        rig.clearTempo();
    rig.add(Cue::cc(1000, kSmoothed, kExpression, 127));
    rig.runUntil(3000);
    EXPECT_EQ(rig.emitted(), steps(1, 4, 1000, 595));
}

INSTANTIATE_TEST_SUITE_P(Smoother, SmootherTempo,
                         testing::Values(NoTempo::ContextWithoutTempo, NoTempo::NoContext));

// The tempo of the block in which a ramp's interval was set holds for the whole ramp.
TEST(SmootherTempoChange, LeavesARunningRampAlone)
{
    SmootherRig rig;
    rig.add(Cue::cc(0, kSmoothed, kExpression, 4));
    rig.runUntil(512);
    rig.setTempo(60.0);
    rig.runUntil(100000);
    EXPECT_EQ(rig.emitted(), steps(1, 4, 0, 22050));
}

// A host event far beyond its block must not run the ramp past the block's last sample.
TEST(SmootherHostInput, EventBeyondTheBlockLeavesTheRampSpacing)
{
    SmootherRig rig;
    rig.add(Cue::cc(0, kSmoothed, kExpression, 127));
    rig.runUntil(512);
    rig.runBlock(512, [](kiv::host::ProcessBlock& b)
                 { b.inputEvents().add(kiv::host::noteOnEvent(1000000, kSmoothed, 60, 0.5f)); });
    rig.runUntil(2000);
    EXPECT_EQ(rig.emittedCc(kExpression), steps(1, 3, 0, 694));
}

// A sample rate that makes no sense must still give whole numbers and a ramp that ends.
class SmootherOddRate : public testing::TestWithParam<double>
{
};

TEST_P(SmootherOddRate, StepsEverySampleToTheTarget)
{
    SmootherRig rig(GetParam());
    rig.add(Cue::cc(0, kSmoothed, kExpression, 3));
    rig.runUntil(100);
    EXPECT_EQ(rig.emitted(), steps(1, 3, 0, 1));
}

INSTANTIATE_TEST_SUITE_P(Smoother, SmootherOddRate,
                         testing::Values(std::numeric_limits<double>::quiet_NaN(), 0.0, -44100.0));

// ---- Settings, each seen through the behaviour it controls ----

enum class Probe
{
    LastFastPosition, // the largest number of samples after a change at which an event still counts as fast
    GlideInterval,    // samples between the steps of a glide inside the fast window
    InstantWindow,    // the largest jump sent at once inside the fast window
    SlowInterval,     // samples between the steps of a slow ramp over 127 values
    TargetController, // the controller number that is smoothed
};

struct SettingsCase
{
    const char* name;
    double sampleRate;
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> settings;
    double laterSampleRate; // 0: none
    Probe probe;
    int64_t expected;
};

class SmootherSettings : public testing::TestWithParam<SettingsCase>
{
protected:
    // A rig with the case's settings delivered and, if asked, the later sample rate in force.
    void prepare(SmootherRig& rig)
    {
        const SettingsCase& c = GetParam();
        for (const auto& [id, v] : c.settings)
            rig.add(setting(rig.now(), id, v));
        rig.runUntil(rig.now() + 16);
        if (c.laterSampleRate != 0.0)
            rig.changeSampleRate(c.laterSampleRate);
    }
    std::vector<Emitted> probeRun(int64_t length, std::initializer_list<Cue> relative)
    {
        SmootherRig rig(GetParam().sampleRate);
        prepare(rig);
        const int64_t t0 = rig.now();
        for (Cue cue : relative)
        {
            cue.at += t0;
            rig.add(cue);
        }
        rig.runUntil(t0 + length, 4096);
        std::vector<Emitted> seen = rig.emitted();
        for (Emitted& e : seen)
            e.at -= t0;
        return seen;
    }
};

TEST_P(SmootherSettings, ShowInTheSmoothersBehaviour)
{
    const int64_t n = GetParam().expected;
    switch (GetParam().probe)
    {
    case Probe::LastFastPosition:
        // 40 -> 60 is inside the instant window: sent at once while fast, the first of 20 steps when slow.
        EXPECT_EQ(probeRun(n + 1,
                           {Cue::cc(0, kImmediate, kExpression, 40), Cue::cc(n, kSmoothed, kExpression, 60)}),
                  (std::vector{out(0, 40, kExpression, kImmediate), out(n, 60)}));
        EXPECT_EQ(probeRun(n + 2, {Cue::cc(0, kImmediate, kExpression, 40),
                                   Cue::cc(n + 1, kSmoothed, kExpression, 60)}),
                  (std::vector{out(0, 40, kExpression, kImmediate), out(n + 1, 41)}));
        break;
    case Probe::GlideInterval:
        EXPECT_EQ(probeRun(3 * n,
                           {Cue::cc(0, kImmediate, kExpression, 0), Cue::cc(1, kSmoothed, kExpression, 100)}),
                  (std::vector{out(0, 0, kExpression, kImmediate), out(n, 1), out(2 * n, 2)}));
        break;
    case Probe::InstantWindow:
    {
        const auto w = static_cast<uint16_t>(n);
        EXPECT_EQ(
            probeRun(10, {Cue::cc(0, kImmediate, kExpression, 0), Cue::cc(1, kSmoothed, kExpression, w)}),
            (std::vector{out(0, 0, kExpression, kImmediate), out(1, w)}));
        EXPECT_EQ(probeRun(10, {Cue::cc(0, kImmediate, kExpression, 0),
                                Cue::cc(1, kSmoothed, kExpression, static_cast<uint16_t>(w + 1))}),
                  (std::vector{out(0, 0, kExpression, kImmediate)}));
        break;
    }
    case Probe::SlowInterval:
        EXPECT_EQ(probeRun(n + 1, {Cue::cc(0, kSmoothed, kExpression, 127)}),
                  (std::vector{out(0, 1), out(n, 2)}));
        break;
    case Probe::TargetController:
    {
        const auto cc = static_cast<uint16_t>(n);
        const uint16_t other = cc == kExpression ? 74 : kExpression;
        EXPECT_EQ(probeRun(100, {Cue::cc(0, kSmoothed, cc, 127), Cue::cc(10, kSmoothed, other, 5),
                                 Cue::cc(20, kThird, cc, 9)}),
                  (std::vector{out(0, 1, cc), out(10, 5, other), out(20, 9, cc, kThird)}));
        break;
    }
    }
}

const SettingsCase kSettingsCases[] = {
    {"FreshTargetCc", 44100.0, {}, 0.0, Probe::TargetController, 11},
    {"FreshRamp", 44100.0, {}, 0.0, Probe::SlowInterval, 694},
    {"FreshFastWindow", 44100.0, {}, 0.0, Probe::LastFastPosition, 220500},
    {"FreshInstantWindow", 44100.0, {}, 0.0, Probe::InstantWindow, 20},
    {"FreshSamplesPerMillisecond", 44100.0, {}, 0.0, Probe::GlideInterval, 44},
    {"FastWindowTenSecondsAt48k", 48000.0, {{kFastWindowId, 1.0}}, 0.0, Probe::LastFastPosition, 480000},
    {"FastWindowFollowsTheRateTo96k",
     48000.0,
     {{kFastWindowId, 1.0}},
     96000.0,
     Probe::LastFastPosition,
     960000},
    {"GlideAt96k", 48000.0, {}, 96000.0, Probe::GlideInterval, 96},
    {"FastWindowHalfSecond", 44100.0, {{kFastWindowId, 0.0}}, 0.0, Probe::LastFastPosition, 22050},
    // 1 + round(15 x 0.5) = 9 quarters: 22050 x 9 / 127 = 1562.6.
    {"RampAtHalf", 44100.0, {{kRampId, 0.5}}, 0.0, Probe::SlowInterval, 1562},
    {"RampAtOne", 44100.0, {{kRampId, 0.0}}, 0.0, Probe::SlowInterval, 173},
    {"TargetCc74", 44100.0, {{kTargetCcId, 74.0 / 127.0}}, 0.0, Probe::TargetController, 74},
    {"InstantWindow50", 44100.0, {{kInstantWindowId, 50.0 / 127.0}}, 0.0, Probe::InstantWindow, 50},
    {"InstantWindowZero", 44100.0, {{kInstantWindowId, 0.0}}, 0.0, Probe::InstantWindow, 0},
    // 44100.5 / 1000 = 44.1005: 44; the window is 220502.5 samples, so 220502 is its last fast position.
    {"FractionalRateGlide", 44100.5, {}, 0.0, Probe::GlideInterval, 44},
    {"FractionalRateFastWindow", 44100.5, {}, 0.0, Probe::LastFastPosition, 220502},
};

INSTANTIATE_TEST_SUITE_P(Smoother, SmootherSettings, testing::ValuesIn(kSettingsCases),
                         [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

} // namespace
} // namespace qeb::cc_lissor::test

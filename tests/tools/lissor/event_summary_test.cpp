// Ramps found in controller streams, and the output messages told apart from input passed on.
#include "lissor/event_summary.h"

#include <gtest/gtest.h>

namespace kiv::lissor
{
// Found by the comparisons of the tests below (argument-dependent lookup).
bool operator==(const Ramp& a, const Ramp& b)
{
    // Times are products and sums of doubles, so they may differ by less than a nanosecond;
    // channels, values and step counts must agree exactly.
    return a.channel == b.channel && a.controller == b.controller &&
           std::abs(a.startSeconds - b.startSeconds) < 1e-9 && std::abs(a.endSeconds - b.endSeconds) < 1e-9 &&
           a.from == b.from && a.to == b.to && a.steps == b.steps;
}

// GoogleTest prints a mismatching ramp through this instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Ramp& r)
{
    return os << "ch" << r.channel << " cc" << r.controller << " " << r.startSeconds << ".." << r.endSeconds
              << " " << r.from << "->" << r.to << " x" << r.steps;
}

} // namespace kiv::lissor

namespace
{

using namespace kiv::host;
using namespace kiv::lissor;

// Channels count from 0 here, so channel 2 is the one called channel 3 in the comments below.
MidiMessage cc(double t, int channel, int number, int value)
{
    return {t, -1, MidiKind::ControlChange, channel, number, value};
}

// Values v0, v0 + step, ... every `spacing` seconds from `start`.
std::vector<MidiMessage> steps(double start, double spacing, int from, int count, int step, int number = 11)
{
    std::vector<MidiMessage> out;
    // Each time is computed from the start, so rounding does not add up over a long ramp. steps(1,
    // 0.001, 89, 60, -1) runs from 89 at 1 s down to 30 at 1.059 s.
    for (int i = 0; i < count; ++i)
        out.push_back(cc(start + i * spacing, 0, number, from + i * step));
    return out;
}

// The parts are appended in the order given, not merged by time.
std::vector<MidiMessage> join(std::initializer_list<std::vector<MidiMessage>> parts)
{
    std::vector<MidiMessage> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct RampCase
{
    const char* name;
    std::vector<MidiMessage> messages;
    std::vector<Ramp> expected;
};

TEST(EventSummaryTest, RampsAreUnitStepsAtOneSpacing)
{
    const double s = 694.0 / 44100.0;
    // A ramp's from is the value one step before its first message: the messages 1 to 127 make a
    // ramp from 0 with 127 steps, whose last message comes at 126 * s. In the case with a new
    // spacing, the gap of 0.005 s between 0.18 and 0.185 fits neither ramp, so the second starts
    // at 0.185 from 10. In the case with a turn the spacing stays 0.01 s, and the direction alone
    // splits the ramps.
    const RampCase cases[] = {
        {"a slow ramp up", steps(0, s, 1, 127, 1), {{0, 11, 0, 126 * s, 0, 127, 127}}},
        {"a glide down", steps(1, 0.001, 89, 60, -1), {{0, 11, 1, 1.059, 90, 30, 60}}},
        {"two values are no ramp", steps(0, s, 1, 2, 1), {}},
        {"jumps of two are no ramp", steps(0, s, 1, 10, 2), {}},
        {"a new spacing starts a new ramp",
         join({steps(0, 0.02, 1, 10, 1), steps(0.185, 0.001, 11, 10, 1)}),
         {{0, 11, 0, 0.18, 0, 10, 10}, {0, 11, 0.185, 0.194, 10, 20, 10}}},
        {"a turn starts a new ramp",
         join({steps(0, 0.01, 1, 5, 1), steps(0.05, 0.01, 4, 5, -1)}),
         {{0, 11, 0, 0.04, 0, 5, 5}, {0, 11, 0.05, 0.09, 5, 0, 5}}},
        {"another controller in between does not interrupt",
         join({steps(0, 0.01, 1, 3, 1), {cc(0.015, 0, 7, 99)}, steps(0.03, 0.01, 4, 3, 1)}),
         {{0, 11, 0, 0.05, 0, 6, 6}}},
    };
    for (const RampCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<MidiMessage> sorted = c.messages;
        // The case with another controller appends its message at 0.015 s after the one at 0.02 s,
        // so the joined list is not yet in time order. The stable sort keeps messages of equal
        // time as they were listed.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const MidiMessage& a, const MidiMessage& b) { return a.seconds < b.seconds; });
        EXPECT_EQ(detectRamps(sorted), c.expected);
    }
}

TEST(EventSummaryTest, OnlyMessagesThePluginMadeCountAsGenerated)
{
    MidiSequence in, out;
    in.messages = {cc(1.0, 0, 11, 50), cc(2.0, 2, 11, 80), {1.5, -1, MidiKind::NoteOn, 0, 60, 90}};
    // The input's 50 comes out 0.4 ms late and still counts as passed on, while the same value at
    // 3 s is too far from it. One input message accounts for one output message only, so of the
    // two equal 80s one is left over.
    out.messages = {cc(1.0, 0, 11, 1),  cc(1.0004, 0, 11, 50), {1.5, -1, MidiKind::NoteOn, 0, 60, 90},
                    cc(2.0, 2, 11, 80), cc(2.0, 2, 11, 80),    cc(3.0, 0, 11, 50)};
    const std::vector<MidiMessage> made = generatedMessages(in, out);
    // The smoother's own step, the second copy of the channel-3 value, and a late repeat.
    EXPECT_EQ(made, (std::vector<MidiMessage>{cc(1.0, 0, 11, 1), cc(2.0, 2, 11, 80), cc(3.0, 0, 11, 50)}));

    const Summary summary = summarize(in, out);
    EXPECT_EQ(summary.inputTotal, 3);
    EXPECT_EQ(summary.outputTotal, 6);
    // Of the six output messages three pair with the three inputs, which leaves three as
    // generated.
    EXPECT_EQ(summary.generatedTotal, 3);
    ASSERT_EQ(summary.counts.size(), 3u); // channel 1 notes and controllers, channel 3 controllers
    EXPECT_EQ(summary.counts[0].channel, 0);
    EXPECT_NE(formatSummary(summary).find("6 out"), std::string::npos);
}

} // namespace

// Counting events per kind and channel, and finding stepwise controller ramps.
#include "lissor/event_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

namespace kiv::lissor
{

namespace
{

// An output message at most this far from an identical input message is that message passed on; MIDI files
// keep times in ticks, so this is a little more than a tick at common resolutions.
constexpr double kSameTime = 0.0015;

// Steps of one ramp come at one spacing; some slack covers file timing (ticks) and rounding.
bool sameSpacing(double interval, double previous)
{
    // The slack is a fixed part plus 5 % of the reference spacing. For 0.020 s it is 0.0011 +
    // 0.001 = 0.0021 s, so intervals from 0.0179 to 0.0221 s pass.
    return std::fabs(interval - previous) <= 0.0011 + 0.05 * previous;
}

// One past the last message of the run that starts at `begin`, and its direction (0: no run).
std::pair<size_t, int> runFrom(const std::vector<const host::MidiMessage*>& stream, size_t begin)
{
    // The last message has no successor to give a direction, so it is no run.
    if (begin + 1 >= stream.size())
        return {begin + 1, 0};
    const int direction = stream[begin + 1]->data2 - stream[begin]->data2;
    if (direction != 1 && direction != -1)
        return {begin + 1, 0};
    // The first interval is the reference for the whole run. Comparing with it, not with the
    // interval just before, keeps a slow drift in speed from being accepted bit by bit.
    const double spacing = stream[begin + 1]->seconds - stream[begin]->seconds;
    size_t end = begin + 2;
    while (end < stream.size() && stream[end]->data2 - stream[end - 1]->data2 == direction &&
           sameSpacing(stream[end]->seconds - stream[end - 1]->seconds, spacing))
        ++end;
    return {end, direction};
}

} // namespace

std::vector<Ramp> detectRamps(const std::vector<host::MidiMessage>& messages, int minSteps)
{
    // Each (channel, controller) stream on its own, in time order.
    std::map<std::pair<int, int>, std::vector<const host::MidiMessage*>> streams;
    // The streams hold pointers into `messages` and keep its order, so the caller's vector must
    // already be sorted by time.
    for (const host::MidiMessage& m : messages)
        if (m.kind == host::MidiKind::ControlChange)
            streams[{m.channel, m.data1}].push_back(&m);

    std::vector<Ramp> ramps;
    for (const auto& [key, stream] : streams)
    {
        size_t begin = 0;
        while (begin < stream.size())
        {
            const auto [end, direction] = runFrom(stream, begin);
            const int steps = static_cast<int>(end - begin);
            // Steps are counted in messages, not gaps. A run that is long enough is consumed
            // whole, so no message belongs to two ramps. Otherwise the search moves on by one
            // message only: with values 10, 11, 12, 13 at 0, 0.5, 0.52 and 0.54 s, the run from 10
            // stops after two messages, but the one from 11 has three and counts.
            if (direction != 0 && steps >= minSteps)
            {
                // The starting value is worked out, not read: messages 65, 66, 67 give direction
                // 1, from 64, to 67 and 3 steps.
                ramps.push_back({key.first, key.second, stream[begin]->seconds, stream[end - 1]->seconds,
                                 stream[begin]->data2 - direction, stream[end - 1]->data2, steps});
                begin = end;
            }
            else
                ++begin;
        }
    }
    // The map yields ramps by channel and controller; the stable sort keeps that order among ramps
    // that start together.
    std::stable_sort(ramps.begin(), ramps.end(),
                     [](const Ramp& a, const Ramp& b) { return a.startSeconds < b.startSeconds; });
    return ramps;
}

std::vector<host::MidiMessage> generatedMessages(const host::MidiSequence& input,
                                                 const host::MidiSequence& output)
{
    // Input messages by what they say, each with its times, to be matched at most once.
    std::map<std::tuple<int, int, int, int>, std::vector<std::pair<double, bool>>> sent;
    for (const host::MidiMessage& m : input.messages)
        sent[{static_cast<int>(m.kind), m.channel, m.data1, m.data2}].emplace_back(m.seconds, false);
    std::vector<host::MidiMessage> generated;
    for (const host::MidiMessage& m : output.messages)
    {
        // The first unused input message with the same content and a close enough time is taken.
        // Marking it used means one input accounts for one output: if a message comes in once and
        // goes out twice, the second is generated.
        auto it = sent.find({static_cast<int>(m.kind), m.channel, m.data1, m.data2});
        bool copied = false;
        if (it != sent.end())
            for (auto& [seconds, used] : it->second)
                if (!used && std::fabs(seconds - m.seconds) <= kSameTime)
                {
                    used = copied = true;
                    break;
                }
        if (!copied)
            generated.push_back(m);
    }
    return generated;
}

Summary summarize(const host::MidiSequence& input, const host::MidiSequence& output, int minRampSteps)
{
    Summary s;
    std::map<std::pair<int, int>, KindCount> counts;
    // The first message of a channel and kind creates its zeroed row, so a kind that occurs only
    // in the output still gets a line with 0 in. The map's key order gives the rows their order by
    // channel, then kind.
    auto count = [&](const host::MidiMessage& m) -> KindCount&
    {
        auto [it, fresh] =
            counts.try_emplace({m.channel, static_cast<int>(m.kind)}, KindCount{m.kind, m.channel});
        return it->second;
    };
    for (const host::MidiMessage& m : input.messages)
        ++count(m).input;
    for (const host::MidiMessage& m : output.messages)
        ++count(m).output;
    for (const auto& [key, c] : counts)
        s.counts.push_back(c);
    s.inputTotal = static_cast<int>(input.messages.size());
    s.outputTotal = static_cast<int>(output.messages.size());
    const std::vector<host::MidiMessage> generated = generatedMessages(input, output);
    s.generatedTotal = static_cast<int>(generated.size());
    // Ramps are sought among the generated messages only, so a ramp that was already in the input
    // and passed through is not credited to the plug-in.
    s.ramps = detectRamps(generated, minRampSteps);
    return s;
}

std::string formatSummary(const Summary& summary, size_t maxRamps)
{
    std::string text;
    // One buffer serves every line; snprintf cuts a longer line at 159 characters and never writes
    // past the end.
    char line[160];
    std::snprintf(line, sizeof line,
                  "events: %d in, %d out, of which %d passed on as they came and %d made anew\n",
                  summary.inputTotal, summary.outputTotal, summary.outputTotal - summary.generatedTotal,
                  summary.generatedTotal);
    text += line;
    for (const KindCount& c : summary.counts)
    {
        std::snprintf(line, sizeof line, "  ch %2d  %-17s %6d in %6d out\n", c.channel + 1, kindName(c.kind),
                      c.input, c.output);
        text += line;
    }
    std::snprintf(line, sizeof line, "ramps the plug-in made: %zu\n", summary.ramps.size());
    text += line;
    for (size_t i = 0; i < summary.ramps.size() && i < maxRamps; ++i)
    {
        const Ramp& r = summary.ramps[i];
        // A ramp of n messages has n - 1 gaps: 3 steps from 1.00 s to 1.04 s are 0.04 / 2 * 1000 =
        // 20 ms apart. The test keeps a single-step ramp from dividing by zero.
        const double interval = r.steps > 1 ? (r.endSeconds - r.startSeconds) / (r.steps - 1) * 1000.0 : 0.0;
        std::snprintf(
            line, sizeof line, "  ch %2d CC %3d  %8.3f s .. %8.3f s  %3d -> %3d  %3d steps, %8.2f ms apart\n",
            r.channel + 1, r.controller, r.startSeconds, r.endSeconds, r.from, r.to, r.steps, interval);
        text += line;
    }
    if (summary.ramps.size() > maxRamps)
    {
        std::snprintf(line, sizeof line, "  ... and %zu more\n", summary.ramps.size() - maxRamps);
        text += line;
    }
    return text;
}

} // namespace kiv::lissor

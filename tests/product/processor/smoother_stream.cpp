// Builders and ordering of the smoother tests' input cues, and printing of output events.
#include "smoother_stream.h"

#include <algorithm>

namespace qeb::cc_lissor::test
{

namespace
{
constexpr Steinberg::Vst::ParamID kThruBase = 0x20000;
constexpr uint16_t kPitchBendSource = 129;

// A lower rank goes first; it only settles ties between cues at the same position.
int rankAtOnePosition(Cue::Type type)
{
    switch (type)
    {
    case Cue::Type::Setting:
        return 0;
    case Cue::Type::Controller:
        return 1;
    case Cue::Type::Note:
        return 2;
    }
    return 3;
}
} // namespace

Cue Cue::cc(int64_t at, uint8_t channel, uint16_t controller, uint16_t value)
{
    Cue c;
    c.at = at;
    c.type = Type::Controller;
    c.channel = channel;
    c.data1 = controller;
    c.value = value;
    return c;
}

// A bend is stored as a controller cue with source 129, so it also sorts with the controllers.
Cue Cue::bend(int64_t at, uint8_t channel, uint16_t value)
{
    return cc(at, channel, kPitchBendSource, value);
}

Cue Cue::note(int64_t at, uint8_t channel, uint16_t pitch, uint16_t velocity)
{
    Cue c;
    c.at = at;
    c.type = Type::Note;
    c.channel = channel;
    c.data1 = pitch;
    c.value = velocity;
    return c;
}

Cue Cue::setting(int64_t at, Steinberg::Vst::ParamID id, double normalized)
{
    Cue c;
    c.at = at;
    c.type = Type::Setting;
    c.id = id;
    c.normalized = normalized;
    return c;
}

std::ostream& operator<<(std::ostream& os, const Emitted& e)
{
    // The casts make the channel print as a number; streamed as uint8_t it would come out as a
    // character.
    return os << "{at " << e.at << ", kind " << int(e.kind) << ", ch " << int(e.channel) << ", " << e.data1
              << ", " << e.value << "}";
}

Steinberg::Vst::ParamID thruParamId(uint16_t source, uint8_t channel)
{
    // Sixteen consecutive ids per source, one per channel: source 11 on channel 2 gives 0x20000 +
    // 176 + 2 = 0x200B2. A channel above 15 would land in the next source's ids.
    return kThruBase + Steinberg::Vst::ParamID{source} * 16 + channel;
}

double thruValue(uint16_t source, uint16_t value)
{
    // Channel pressure, source 128, takes the 127 scale like the controllers.
    return source == kPitchBendSource ? value / 16383.0 : value / 127.0;
}

void sortCues(std::vector<Cue>& cues)
{
    // Stable, so cues of one type at one position keep the order they were added in, such as two
    // notes.
    std::stable_sort(cues.begin(), cues.end(),
                     [](const Cue& a, const Cue& b)
                     {
                         if (a.at != b.at)
                             return a.at < b.at;
                         return rankAtOnePosition(a.type) < rankAtOnePosition(b.type);
                     });
}

} // namespace qeb::cc_lissor::test

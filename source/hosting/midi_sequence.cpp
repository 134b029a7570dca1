// MidiSequence: tempo look-up and ordering of messages.
#include "hosting/midi_sequence.h"

#include <algorithm>
#include <ostream>

namespace kiv::host
{

// Names and prints messages, and works on a sequence's two vectors. tempoAt stops at the first
// later change, so it relies on tempi being in time order, while sort orders messages alone and
// leaves tempi as they are.
const char* kindName(MidiKind kind)
{
    switch (kind)
    {
    case MidiKind::NoteOn:
        return "note on";
    case MidiKind::NoteOff:
        return "note off";
    case MidiKind::ControlChange:
        return "control change";
    case MidiKind::PitchBend:
        return "pitch bend";
    case MidiKind::ChannelPressure:
        return "channel pressure";
    case MidiKind::PolyPressure:
        return "poly pressure";
    case MidiKind::ProgramChange:
        return "program change";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& os, const MidiMessage& m)
{
    // Channels are held as 0..15 and printed as 1..16.
    return os << m.sample << " (" << m.seconds << " s) ch " << m.channel + 1 << " " << kindName(m.kind) << " "
              << m.data1 << " " << m.data2;
}

double MidiSequence::tempoAt(double seconds) const
{
    // With changes to 90 at 2 s and 140 at 5 s, 1 s gives 90 and 5 s gives 140.
    double bpm = tempi.empty() ? 120.0 : tempi.front().bpm;
    for (const TempoChange& t : tempi)
    {
        if (t.seconds > seconds)
            break;
        bpm = t.bpm;
    }
    return bpm;
}

void MidiSequence::sort()
{
    std::stable_sort(messages.begin(), messages.end(),
                     [](const MidiMessage& a, const MidiMessage& b) { return a.seconds < b.seconds; });
}

} // namespace kiv::host

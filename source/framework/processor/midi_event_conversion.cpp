// Hidden-parameter points to MidiEvents, and the limiting of the product's output events.
#include "framework/processor/midi_event_conversion.h"

#include <algorithm>

namespace kiv
{

// The mask chosen here steers decodeInto: 0xFFFF puts a point's scaled value in data1, while the
// default 0 puts it in value and keeps the controller number in data1.
HiddenPointDecoder::HiddenPointDecoder(const CcMapRow& row)
{
    proto.channel = row.channel;
    if (row.source == kSourcePitchBend)
    {
        proto.kind = MidiEventKind::PitchBend;
        data1Mask = 0xFFFF;
        // A point at 0.5 gives 0.5 * 16383 + 0.5 = 8192, the centre.
        full = 16383;
    }
    else if (row.source == kSourcePressure)
    {
        proto.kind = MidiEventKind::ChannelPressure;
        data1Mask = 0xFFFF;
    }
    else
    {
        proto.kind = MidiEventKind::ControlChange;
        proto.data1 = static_cast<uint16_t>(row.source);
    }
}

bool limitOutputEvent(MidiEvent& e, int32_t blockSamples)
{
    // An empty block has no offset to limit to: the upper bound below would be -1, under the lower
    // bound 0, which std::clamp does not allow.
    if (static_cast<uint8_t>(e.kind) >= kMidiEventKindCount || blockSamples <= 0)
        return false;
    e.sampleOffset = std::clamp(e.sampleOffset, 0, blockSamples - 1);
    e.channel = std::min<uint8_t>(e.channel, 15);
    switch (e.kind)
    {
    case MidiEventKind::ProgramChange:
    case MidiEventKind::ChannelPressure:
        e.data1 = std::min<uint16_t>(e.data1, 127);
        e.value = 0;
        break;
    case MidiEventKind::PitchBend:
        e.data1 = std::min<uint16_t>(e.data1, 16383);
        e.value = 0;
        break;
    // Kinds past the enum were refused above, so none is limited here as a two-value kind.
    default: // NoteOff to ControlChange
        e.data1 = std::min<uint16_t>(e.data1, 127);
        e.value = std::min<uint16_t>(e.value, 127);
        break;
    }
    return true;
}

} // namespace kiv

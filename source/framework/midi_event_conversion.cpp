// Host events and hidden-parameter points to MidiEvents and back.
#include "framework/midi_event_conversion.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>

namespace kiv
{

using Steinberg::Vst::Event;

namespace
{

// Translates MIDI in both directions between the host's event form and MidiEvent. On the way in,
// convertHostEvent handles note events and HiddenPointDecoder prepares a template for one
// parameter's points, both scaling 0..1 values to integer steps. On the way out, limitOutputEvent
// must run before toHostEvent, because the latter narrows channel and data values without checking
// them. No state is kept between calls.
uint8_t channelOfHost(Steinberg::int16 channel)
{
    const auto unsignedChannel = static_cast<uint16_t>(channel);
    // Reading the channel unsigned turns -1 into 65535 and then 255, and limiting before the
    // narrowing keeps 256 from wrapping round to channel 0.
    return static_cast<uint8_t>(std::min<uint16_t>(unsignedChannel, 255));
}

} // namespace

uint16_t scaleUnitToMidi(float x)
{
    const float y = x * 127.0f;
    // Written as a negated comparison so that NaN also ends here and gives 0.
    if (!(y > 0.0f))
        return 0;
    // Checked before the cast, since converting a float outside the target's range is undefined.
    if (y >= 65535.0f)
        return 65535;
    // Adding a half before truncation rounds to nearest: 0.5 gives 63.5, then 64.
    return static_cast<uint16_t>(y + 0.5f);
}

namespace
{

bool noteEvent(MidiEvent& out, MidiEventKind kind, Steinberg::int16 channel, Steinberg::int16 pitch,
               float unit)
{
    out.kind = kind;
    out.channel = channelOfHost(channel);
    // The pitch is not limited here: a negative one wraps, so -1 arrives as 65535.
    out.data1 = static_cast<uint16_t>(pitch);
    out.value = scaleUnitToMidi(unit);
    return true;
}

} // namespace

bool convertHostEvent(const Event& in, MidiEvent& out)
{
    // The output is reset first, so even a refused type overwrites the caller's event, leaving
    // defaults and the offset.
    out = MidiEvent{};
    out.sampleOffset = in.sampleOffset;
    switch (in.type)
    {
    case Event::kNoteOnEvent:
        return noteEvent(out, MidiEventKind::NoteOn, in.noteOn.channel, in.noteOn.pitch, in.noteOn.velocity);
    case Event::kNoteOffEvent:
        return noteEvent(out, MidiEventKind::NoteOff, in.noteOff.channel, in.noteOff.pitch,
                         in.noteOff.velocity);
    case Event::kPolyPressureEvent:
        return noteEvent(out, MidiEventKind::PolyPressure, in.polyPressure.channel, in.polyPressure.pitch,
                         in.polyPressure.pressure);
    default:
        return false;
    }
}

// Fills the template that decode copies for each point. The source decides which field receives
// the scaled value and how many steps it spans.
HiddenPointDecoder::HiddenPointDecoder(const CcMapRow& row)
{
    proto.channel = row.channel;
    if (row.source == kSourcePitchBend)
    {
        proto.kind = MidiEventKind::PitchBend;
        scaledField = &MidiEvent::data1;
        // With 14 bits, a normalised 0.5 becomes 8191.5 + 0.5 = 8192, exactly the pitch bend
        // centre.
        full = 16383;
    }
    else if (row.source == kSourcePressure)
    {
        proto.kind = MidiEventKind::ChannelPressure;
        scaledField = &MidiEvent::data1;
    }
    else
    {
        proto.kind = MidiEventKind::ControlChange;
        // The controller number takes data1, so the scaled value keeps its default target, the
        // value field, and its default range of 127.
        proto.data1 = static_cast<uint16_t>(row.source);
    }
}

bool limitOutputEvent(MidiEvent& e, int32_t blockSamples)
{
    // An empty block has no valid offset, and std::clamp needs its upper bound not to lie below 0.
    // Unknown kinds must stop here because the default case below would accept them.
    if (static_cast<uint8_t>(e.kind) >= kMidiEventKindCount || blockSamples <= 0)
        return false;
    // Late offsets move to the last sample: 600 in a block of 512 becomes 511.
    e.sampleOffset = std::clamp(e.sampleOffset, 0, blockSamples - 1);
    e.channel = std::min<uint8_t>(e.channel, 15);
    switch (e.kind)
    {
    case MidiEventKind::ProgramChange:
    case MidiEventKind::ChannelPressure:
        e.data1 = std::min<uint16_t>(e.data1, 127);
        // This kind carries its single value in data1, so the second field is cleared.
        e.value = 0;
        break;
    case MidiEventKind::PitchBend:
        e.data1 = std::min<uint16_t>(e.data1, 16383);
        e.value = 0;
        break;
    default: // NoteOff to ControlChange
        e.data1 = std::min<uint16_t>(e.data1, 127);
        e.value = std::min<uint16_t>(e.value, 127);
        break;
    }
    return true;
}

// Expects an event that limitOutputEvent has accepted. Note kinds become native host events with
// values scaled back to 0..1; the remaining kinds go out as legacy controller events.
Event toHostEvent(const MidiEvent& e)
{
    Event h{};
    h.busIndex = 0;
    h.sampleOffset = e.sampleOffset;
    h.ppqPosition = 0;
    h.flags = 0;
    const auto channel = static_cast<Steinberg::int16>(e.channel);
    const float unit = static_cast<float>(e.value) / 127.0f;
    auto legacy = [&](Steinberg::uint8 controlNumber, uint16_t v, uint16_t v2)
    {
        h.type = Event::kLegacyMIDICCOutEvent;
        h.midiCCOut.controlNumber = controlNumber;
        h.midiCCOut.channel = static_cast<Steinberg::int8>(e.channel);
        // The target is a signed byte, so only values up to 127 survive unchanged.
        h.midiCCOut.value = static_cast<Steinberg::int8>(v);
        h.midiCCOut.value2 = static_cast<Steinberg::int8>(v2);
    };
    switch (e.kind)
    {
    case MidiEventKind::NoteOff:
        h.type = Event::kNoteOffEvent;
        h.noteOff.channel = channel;
        h.noteOff.pitch = static_cast<Steinberg::int16>(e.data1);
        h.noteOff.velocity = unit;
        // -1 means that no note id is given, so the note is matched by channel and pitch.
        h.noteOff.noteId = -1;
        h.noteOff.tuning = 0.0f;
        break;
    case MidiEventKind::NoteOn:
        h.type = Event::kNoteOnEvent;
        h.noteOn.channel = channel;
        h.noteOn.pitch = static_cast<Steinberg::int16>(e.data1);
        h.noteOn.tuning = 0.0f;
        h.noteOn.velocity = unit;
        h.noteOn.length = 0;
        h.noteOn.noteId = -1;
        break;
    case MidiEventKind::PolyPressure:
        h.type = Event::kPolyPressureEvent;
        h.polyPressure.channel = channel;
        h.polyPressure.pitch = static_cast<Steinberg::int16>(e.data1);
        h.polyPressure.pressure = unit;
        h.polyPressure.noteId = -1;
        break;
    case MidiEventKind::ControlChange:
        legacy(static_cast<Steinberg::uint8>(e.data1), e.value, 0);
        break;
    case MidiEventKind::ProgramChange:
        legacy(Steinberg::Vst::kCtrlProgramChange, e.data1, 0);
        break;
    case MidiEventKind::ChannelPressure:
        legacy(Steinberg::Vst::kAfterTouch, e.data1, 0);
        break;
    case MidiEventKind::PitchBend:
        // The 14-bit bend is split with its low seven bits first: 8192 gives 0 and 64, 10000 gives
        // 16 and 78.
        legacy(Steinberg::Vst::kPitchBend, e.data1 & 0x7F, (e.data1 >> 7) & 0x7F);
        break;
    }
    return h;
}

} // namespace kiv

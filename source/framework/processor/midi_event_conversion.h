// Conversions between the host's events, the hidden controller parameters and the framework's MidiEvent.
#pragma once

#include "framework/midi_scheme.h"
#include "framework/processor/midi_event.h"
#include "framework/unit_range.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kiv
{

// The conversions to and from host events run once per event of every block, so they are inline.

// A host velocity or pressure (0..1) as a 0..127 value; larger inputs give larger values up to 65535.
inline uint16_t scaleUnitToMidi(float x)
{
    const float y = x * 127.0f;
    if (!(y > 0.0f))
        return 0;
    if (y >= 65535.0f)
        return 65535;
    return static_cast<uint16_t>(y + 0.5f);
}

// A host note event's fields as a MidiEvent; the channel is read unsigned and limited to 255.
inline bool fillNoteEvent(MidiEvent& out, MidiEventKind kind, Steinberg::int16 channel,
                          Steinberg::int16 pitch, float unit)
{
    out.kind = kind;
    out.channel = static_cast<uint8_t>(std::min<uint16_t>(static_cast<uint16_t>(channel), 255));
    out.data1 = static_cast<uint16_t>(pitch);
    out.value = scaleUnitToMidi(unit);
    // Receivers read a note-on with velocity 0 as a note-off, so a very soft note keeps the softest velocity.
    if (kind == MidiEventKind::NoteOn && out.value == 0 && unit > 0.0f)
        out.value = 1;
    return true;
}

// A host note event as a MidiEvent; false for legacy controller, data and every other type.
// Callers refuse channels above 15.
inline bool convertHostEvent(const Steinberg::Vst::Event& in, MidiEvent& out)
{
    using Steinberg::Vst::Event;
    out = MidiEvent{};
    out.sampleOffset = in.sampleOffset;
    switch (in.type)
    {
    case Event::kNoteOnEvent:
        return fillNoteEvent(out, MidiEventKind::NoteOn, in.noteOn.channel, in.noteOn.pitch,
                             in.noteOn.velocity);
    case Event::kNoteOffEvent:
        return fillNoteEvent(out, MidiEventKind::NoteOff, in.noteOff.channel, in.noteOff.pitch,
                             in.noteOff.velocity);
    case Event::kPolyPressureEvent:
        return fillNoteEvent(out, MidiEventKind::PolyPressure, in.polyPressure.channel, in.polyPressure.pitch,
                             in.polyPressure.pressure);
    default:
        return false;
    }
}

// A normalised value as 0..full: 0 at or below 0 (and for NaN), full at or above 1, else the nearest step.
inline uint16_t unitToSteps(double v, uint16_t full)
{
    return static_cast<uint16_t>(clampUnit(v) * full + 0.5);
}

// The MidiEvents one hidden parameter's points stand for. The row fixes kind, channel and controller
// number once per queue; each point only adds its offset and its scaled value, which lands in data1 for
// the one-value kinds and in value otherwise, chosen by masks rather than a branch per point.
class HiddenPointDecoder
{
public:
    explicit HiddenPointDecoder(const CcMapRow& row);

    void decodeInto(MidiEvent& e, int32_t sampleOffset, double value) const
    {
        std::memcpy(&e, &proto, sizeof e);
        e.sampleOffset = sampleOffset;
        const uint16_t steps = unitToSteps(value, full);
        e.data1 = static_cast<uint16_t>(proto.data1 | (steps & data1Mask));
        e.value = static_cast<uint16_t>(steps & ~data1Mask);
    }

private:
    MidiEvent proto;
    uint16_t data1Mask = 0; // 0xFFFF for the one-value kinds
    uint16_t full = 127;
};

// True when limitOutputEvent would change nothing: a kind with two 7-bit values (NoteOff to
// ControlChange) inside the block, on a MIDI channel, with both values in range. The common case,
// checked without the full limiting.
inline bool fitsOutputUnchanged(const MidiEvent& e, int32_t blockSamples)
{
    return static_cast<uint32_t>(e.sampleOffset) < static_cast<uint32_t>(blockSamples) && e.channel <= 15 &&
           e.kind <= MidiEventKind::ControlChange && (e.data1 | e.value) <= 127;
}

// Limits a product's event to the block and to MIDI's ranges; false when it cannot be sent.
bool limitOutputEvent(MidiEvent& event, int32_t blockSamples);

// A legacy controller output event: controllers, program change, channel pressure and pitch bend.
inline void fillLegacyEvent(Steinberg::Vst::Event& h, const MidiEvent& e, Steinberg::uint8 controlNumber,
                            uint16_t value, uint16_t value2)
{
    h.type = Steinberg::Vst::Event::kLegacyMIDICCOutEvent;
    h.midiCCOut.controlNumber = controlNumber;
    h.midiCCOut.channel = static_cast<Steinberg::int8>(e.channel);
    h.midiCCOut.value = static_cast<Steinberg::int8>(value);
    h.midiCCOut.value2 = static_cast<Steinberg::int8>(value2);
}

// The host event written for a limited output event, on bus 0.
inline Steinberg::Vst::Event toHostEvent(const MidiEvent& e)
{
    using Steinberg::int16;
    using Steinberg::Vst::Event;
    Event h{};
    h.busIndex = 0;
    h.sampleOffset = e.sampleOffset;
    h.ppqPosition = 0;
    h.flags = 0;
    switch (e.kind)
    {
    case MidiEventKind::NoteOff:
        h.type = Event::kNoteOffEvent;
        h.noteOff.channel = static_cast<int16>(e.channel);
        h.noteOff.pitch = static_cast<int16>(e.data1);
        h.noteOff.velocity = static_cast<float>(e.value) / 127.0f;
        h.noteOff.noteId = -1;
        h.noteOff.tuning = 0.0f;
        break;
    case MidiEventKind::NoteOn:
        h.type = Event::kNoteOnEvent;
        h.noteOn.channel = static_cast<int16>(e.channel);
        h.noteOn.pitch = static_cast<int16>(e.data1);
        h.noteOn.tuning = 0.0f;
        h.noteOn.velocity = static_cast<float>(e.value) / 127.0f;
        h.noteOn.length = 0;
        h.noteOn.noteId = -1;
        break;
    case MidiEventKind::PolyPressure:
        h.type = Event::kPolyPressureEvent;
        h.polyPressure.channel = static_cast<int16>(e.channel);
        h.polyPressure.pitch = static_cast<int16>(e.data1);
        h.polyPressure.pressure = static_cast<float>(e.value) / 127.0f;
        h.polyPressure.noteId = -1;
        break;
    case MidiEventKind::ControlChange:
        fillLegacyEvent(h, e, static_cast<Steinberg::uint8>(e.data1), e.value, 0);
        break;
    case MidiEventKind::ProgramChange:
        fillLegacyEvent(h, e, Steinberg::Vst::kCtrlProgramChange, e.data1, 0);
        break;
    case MidiEventKind::ChannelPressure:
        fillLegacyEvent(h, e, Steinberg::Vst::kAfterTouch, e.data1, 0);
        break;
    case MidiEventKind::PitchBend:
        fillLegacyEvent(h, e, Steinberg::Vst::kPitchBend, e.data1 & 0x7F, (e.data1 >> 7) & 0x7F);
        break;
    }
    return h;
}

} // namespace kiv

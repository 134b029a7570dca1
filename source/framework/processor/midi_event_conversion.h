// Conversions between the host's events, the hidden controller parameters and the framework's MidiEvent.
#pragma once

#include "framework/midi_scheme.h"
#include "framework/processor/midi_event.h"
#include "framework/unit_range.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>
#include <bit>
#include <cstddef>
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
// Callers refuse channels above 15. Writes every field but arrival and origin, which the queue stamps.
inline bool convertHostEvent(const Steinberg::Vst::Event& in, MidiEvent& out)
{
    using Steinberg::Vst::Event;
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
// checked without the full limiting: on a little-endian machine the four fields after the offset lie in
// one word, and a bit set where none may be tells that one of them is out of range.
inline bool fitsOutputUnchanged(const MidiEvent& e, int32_t blockSamples)
{
    if (static_cast<uint32_t>(e.sampleOffset) >= static_cast<uint32_t>(blockSamples))
        return false;
    if constexpr (std::endian::native == std::endian::little)
    {
        static_assert(offsetof(MidiEvent, channel) == 4 && offsetof(MidiEvent, kind) == 5 &&
                      offsetof(MidiEvent, data1) == 6 && offsetof(MidiEvent, value) == 8);
        // channel above 15, kind above 3, data1 or value above 127.
        constexpr uint64_t kOutOfRange =
            0xF0u | (0xFCu << 8) | (uint64_t{0xFF80u} << 16) | (uint64_t{0xFF80u} << 32);
        uint64_t fields = 0;
        std::memcpy(&fields, &e.channel, sizeof fields);
        return (fields & kOutOfRange) == 0;
    }
    else
        return e.channel <= 15 && e.kind <= MidiEventKind::ControlChange && (e.data1 | e.value) <= 127;
}

// Limits a product's event to the block and to MIDI's ranges; false when it cannot be sent.
bool limitOutputEvent(MidiEvent& event, int32_t blockSamples);

// A legacy controller output event: controllers, program change, channel pressure and pitch bend. The
// event is zero already, so value2 is written only where it can be other than 0.
inline void fillLegacyEvent(Steinberg::Vst::Event& h, const MidiEvent& e, Steinberg::uint8 controlNumber,
                            uint16_t value)
{
    h.type = Steinberg::Vst::Event::kLegacyMIDICCOutEvent;
    h.midiCCOut.controlNumber = controlNumber;
    h.midiCCOut.channel = static_cast<Steinberg::int8>(e.channel);
    h.midiCCOut.value = static_cast<Steinberg::int8>(value);
}

// Writes the host event for a limited output event, on bus 0, over h: every byte is written, first all
// zero, then only the fields that can differ from 0 (flags, position, tuning and length stay 0).
inline void fillHostEvent(Steinberg::Vst::Event& h, const MidiEvent& e)
{
    using Steinberg::int16;
    using Steinberg::Vst::Event;
    std::memset(&h, 0, sizeof h);
    h.sampleOffset = e.sampleOffset;
    if (e.kind == MidiEventKind::ControlChange) // the most common kind, ahead of the table of kinds
    {
        fillLegacyEvent(h, e, static_cast<Steinberg::uint8>(e.data1), e.value);
        return;
    }
    switch (e.kind)
    {
    case MidiEventKind::NoteOff:
        h.type = Event::kNoteOffEvent;
        h.noteOff.channel = static_cast<int16>(e.channel);
        h.noteOff.pitch = static_cast<int16>(e.data1);
        h.noteOff.velocity = static_cast<float>(e.value) / 127.0f;
        h.noteOff.noteId = -1;
        break;
    case MidiEventKind::NoteOn:
        h.type = Event::kNoteOnEvent;
        h.noteOn.channel = static_cast<int16>(e.channel);
        h.noteOn.pitch = static_cast<int16>(e.data1);
        h.noteOn.velocity = static_cast<float>(e.value) / 127.0f;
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
        fillLegacyEvent(h, e, static_cast<Steinberg::uint8>(e.data1), e.value);
        break;
    case MidiEventKind::ProgramChange:
        fillLegacyEvent(h, e, Steinberg::Vst::kCtrlProgramChange, e.data1);
        break;
    case MidiEventKind::ChannelPressure:
        fillLegacyEvent(h, e, Steinberg::Vst::kAfterTouch, e.data1);
        break;
    case MidiEventKind::PitchBend:
        fillLegacyEvent(h, e, Steinberg::Vst::kPitchBend, e.data1 & 0x7F);
        h.midiCCOut.value2 = static_cast<Steinberg::int8>((e.data1 >> 7) & 0x7F);
        break;
    }
}

// The host event written for a limited output event, on bus 0.
inline Steinberg::Vst::Event toHostEvent(const MidiEvent& e)
{
    Steinberg::Vst::Event h;
    fillHostEvent(h, e);
    return h;
}

} // namespace kiv

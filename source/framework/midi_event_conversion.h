// Conversions between the host's events, the hidden controller parameters and the framework's MidiEvent.
#pragma once

#include "framework/midi_event.h"
#include "framework/midi_scheme.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <cstdint>

namespace kiv
{

// A host note event as a MidiEvent; false for legacy controller, data and every other type.
// The channel is read unsigned and limited to 255, so callers refuse anything above 15.
bool convertHostEvent(const Steinberg::Vst::Event& in, MidiEvent& out);

// A host velocity or pressure (0..1) as a 0..127 value; larger inputs give larger values up to 65535.
uint16_t scaleUnitToMidi(float x);

// A normalised value as 0..full: 0 at or below 0 (and for NaN), full at or above 1, else the nearest step.
inline uint16_t unitToSteps(double v, uint16_t full)
{
    if (!(v > 0.0))
        return 0;
    if (v >= 1.0)
        return full;
    return static_cast<uint16_t>(v * full + 0.5);
}

// The MidiEvents one hidden parameter's points stand for. The row fixes kind, channel and controller
// number once per queue; each point only adds its offset and its scaled value.
class HiddenPointDecoder
{
public:
    explicit HiddenPointDecoder(const CcMapRow& row);

    MidiEvent decode(int32_t sampleOffset, double value) const
    {
        MidiEvent e = proto;
        e.sampleOffset = sampleOffset;
        e.*scaledField = unitToSteps(value, full);
        return e;
    }

private:
    MidiEvent proto;
    uint16_t MidiEvent::*scaledField = &MidiEvent::value; // data1 for the one-value kinds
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

// The host event written for a limited output event, on bus 0.
Steinberg::Vst::Event toHostEvent(const MidiEvent& event);

} // namespace kiv

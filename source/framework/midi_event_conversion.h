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

// The MidiEvent a hidden parameter's point stands for, by the row's channel and source.
MidiEvent decodeHiddenPoint(const CcMapRow& row, int32_t sampleOffset, double value);

// Limits a product's event to the block and to MIDI's ranges; false when it cannot be sent.
bool limitOutputEvent(MidiEvent& event, int32_t blockSamples);

// The host event written for a limited output event, on bus 0.
Steinberg::Vst::Event toHostEvent(const MidiEvent& event);

} // namespace kiv

// Builders for the host events a test puts into an input event list.
#pragma once

#include "pluginterfaces/vst/ivstevents.h"

namespace kiv::host
{

using Steinberg::int16;
using Steinberg::int32;
using Steinberg::Vst::Event;

Event noteOnEvent(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId = -1);
Event noteOffEvent(int32 sampleOffset, int16 channel, int16 pitch, float velocity = 0.f, int32 noteId = -1);
Event polyPressureEvent(int32 sampleOffset, int16 channel, int16 pitch, float pressure, int32 noteId = -1);
// A legacy controller event as a plug-in writes it (value2 carries the high bits of pitch bend).
Event legacyCcEvent(int32 sampleOffset, int16 channel, Steinberg::uint8 controlNumber, Steinberg::int8 value,
                    Steinberg::int8 value2 = 0);
// A data event over caller-owned bytes.
Event dataEvent(int32 sampleOffset, const Steinberg::uint8* bytes, Steinberg::uint32 size);

} // namespace kiv::host

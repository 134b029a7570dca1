// Builders for the host events a test or a door puts into an input event list.
#pragma once

#include "pluginterfaces/vst/ivstevents.h"

namespace kiv::host
{

using Steinberg::int16;
using Steinberg::int32;
using Steinberg::Vst::Event;

// The fields every event has, the rest zero. Inline, as the doors build one for every note of every block,
// straight into the list's place (the set* forms), the others returning it.
inline void setEvent(Event& e, int32 sampleOffset, Steinberg::uint16 type)
{
    e = Event{};
    e.busIndex = 0;
    e.sampleOffset = sampleOffset;
    e.ppqPosition = 0;
    e.flags = Event::kIsLive;
    e.type = type;
}

inline Event eventAt(int32 sampleOffset, Steinberg::uint16 type)
{
    Event e;
    setEvent(e, sampleOffset, type);
    return e;
}

inline void setNoteOn(Event& e, int32 sampleOffset, int16 channel, int16 pitch, float velocity,
                      int32 noteId = -1)
{
    setEvent(e, sampleOffset, Event::kNoteOnEvent);
    e.noteOn.channel = channel;
    e.noteOn.pitch = pitch;
    e.noteOn.tuning = 0.f;
    e.noteOn.velocity = velocity;
    e.noteOn.length = 0;
    e.noteOn.noteId = noteId;
}

inline void setNoteOff(Event& e, int32 sampleOffset, int16 channel, int16 pitch, float velocity = 0.f,
                       int32 noteId = -1)
{
    setEvent(e, sampleOffset, Event::kNoteOffEvent);
    e.noteOff.channel = channel;
    e.noteOff.pitch = pitch;
    e.noteOff.velocity = velocity;
    e.noteOff.noteId = noteId;
    e.noteOff.tuning = 0.f;
}

inline void setPolyPressure(Event& e, int32 sampleOffset, int16 channel, int16 pitch, float pressure,
                            int32 noteId = -1)
{
    setEvent(e, sampleOffset, Event::kPolyPressureEvent);
    e.polyPressure.channel = channel;
    e.polyPressure.pitch = pitch;
    e.polyPressure.pressure = pressure;
    e.polyPressure.noteId = noteId;
}

inline Event noteOnEvent(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId = -1)
{
    Event e;
    setNoteOn(e, sampleOffset, channel, pitch, velocity, noteId);
    return e;
}

inline Event noteOffEvent(int32 sampleOffset, int16 channel, int16 pitch, float velocity = 0.f,
                          int32 noteId = -1)
{
    Event e;
    setNoteOff(e, sampleOffset, channel, pitch, velocity, noteId);
    return e;
}

inline Event polyPressureEvent(int32 sampleOffset, int16 channel, int16 pitch, float pressure,
                               int32 noteId = -1)
{
    Event e;
    setPolyPressure(e, sampleOffset, channel, pitch, pressure, noteId);
    return e;
}

// A legacy controller event as a plug-in writes it (value2 carries the high bits of pitch bend).
Event legacyCcEvent(int32 sampleOffset, int16 channel, Steinberg::uint8 controlNumber, Steinberg::int8 value,
                    Steinberg::int8 value2 = 0);
// A data event over caller-owned bytes.
Event dataEvent(int32 sampleOffset, const Steinberg::uint8* bytes, Steinberg::uint32 size);

} // namespace kiv::host

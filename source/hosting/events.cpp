// Builders for host events.
#include "hosting/events.h"

namespace kiv::host
{

using Steinberg::Vst::Event;

namespace
{
Event eventAt(int32 sampleOffset, Steinberg::uint16 type)
{
    Event e{};
    e.busIndex = 0;
    e.sampleOffset = sampleOffset;
    e.ppqPosition = 0;
    e.flags = Event::kIsLive;
    e.type = type;
    return e;
}
} // namespace

Event noteOnEvent(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId)
{
    Event e = eventAt(sampleOffset, Event::kNoteOnEvent);
    e.noteOn.channel = channel;
    e.noteOn.pitch = pitch;
    e.noteOn.tuning = 0.f;
    e.noteOn.velocity = velocity;
    e.noteOn.length = 0;
    e.noteOn.noteId = noteId;
    return e;
}

Event noteOffEvent(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId)
{
    Event e = eventAt(sampleOffset, Event::kNoteOffEvent);
    e.noteOff.channel = channel;
    e.noteOff.pitch = pitch;
    e.noteOff.velocity = velocity;
    e.noteOff.noteId = noteId;
    e.noteOff.tuning = 0.f;
    return e;
}

Event polyPressureEvent(int32 sampleOffset, int16 channel, int16 pitch, float pressure, int32 noteId)
{
    Event e = eventAt(sampleOffset, Event::kPolyPressureEvent);
    e.polyPressure.channel = channel;
    e.polyPressure.pitch = pitch;
    e.polyPressure.pressure = pressure;
    e.polyPressure.noteId = noteId;
    return e;
}

Event legacyCcEvent(int32 sampleOffset, int16 channel, Steinberg::uint8 controlNumber, Steinberg::int8 value,
                    Steinberg::int8 value2)
{
    Event e = eventAt(sampleOffset, Event::kLegacyMIDICCOutEvent);
    e.midiCCOut.controlNumber = controlNumber;
    e.midiCCOut.channel = static_cast<Steinberg::int8>(channel);
    e.midiCCOut.value = value;
    e.midiCCOut.value2 = value2;
    return e;
}

Event dataEvent(int32 sampleOffset, const Steinberg::uint8* bytes, Steinberg::uint32 size)
{
    Event e = eventAt(sampleOffset, Event::kDataEvent);
    e.data.size = size;
    e.data.type = Steinberg::Vst::DataEvent::kMidiSysEx;
    e.data.bytes = bytes;
    return e;
}

} // namespace kiv::host

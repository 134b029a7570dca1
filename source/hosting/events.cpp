// Builders for the host events only tests and plug-ins' own outputs need.
#include "hosting/events.h"

namespace kiv::host
{

// Each builder starts from eventAt, which zeroes the event and sets its type, then fills the union
// member that belongs to that type.
Event legacyCcEvent(int32 sampleOffset, int16 channel, Steinberg::uint8 controlNumber, Steinberg::int8 value,
                    Steinberg::int8 value2)
{
    Event e = eventAt(sampleOffset, Event::kLegacyMIDICCOutEvent);
    e.midiCCOut.controlNumber = controlNumber;
    // The SDK field is 8 bits wide; channels 0 to 15 fit unchanged.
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
    // Only the pointer is stored, so the bytes must outlive the event's use.
    e.data.bytes = bytes;
    return e;
}

} // namespace kiv::host

// How a host hands MIDI messages to a plug-in's block and reads its output events back.
#include "hosting/midi_delivery.h"

#include "hosting/events.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>
#include <cmath>

namespace kiv::lissor
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Translates between MidiMessage and a block's VST 3 data, in both directions. deliverMessage
// sends notes and polyphonic pressure as input events, but controllers, channel pressure and pitch
// bend as parameter points, scaled to 0..1, for the parameter the mapping names. receivedMessage
// turns an output event back into a message with 7-bit or 14-bit values. Each reports what it
// couldn't translate, by false or an empty optional.
bool deliverMessage(const MidiMessage& m, int32 offset, const MidiMappingTable& mapping,
                    host::ProcessBlock& block)
{
    // Without a mapping for this channel and source the && stops early, so no point is added and
    // the message counts as undelivered.
    auto point = [&](int source, double value)
    {
        const auto id = mapping.find(m.channel, source);
        return id && block.inputParameterChanges().addPoint(*id, offset, value) == kResultOk;
    };
    const auto channel = static_cast<int16>(m.channel);
    switch (m.kind)
    {
    case MidiKind::ControlChange:
        return point(m.data1, m.data2 / 127.0);
    case MidiKind::ChannelPressure:
        return point(ControllerNumbers::kAfterTouch, m.data2 / 127.0);
    case MidiKind::PitchBend:
        // Bend is one 14-bit number in data1: 16383 gives 1.0, and the centre 8192 gives about
        // 0.50003.
        return point(ControllerNumbers::kPitchBend, m.data1 / 16383.0);
    case MidiKind::NoteOn:
        return block.inputEvents().add(host::noteOnEvent(offset, channel, static_cast<int16>(m.data1),
                                                         static_cast<float>(m.data2) / 127.f)) == kResultOk;
    case MidiKind::NoteOff:
        return block.inputEvents().add(host::noteOffEvent(offset, channel, static_cast<int16>(m.data1),
                                                          static_cast<float>(m.data2) / 127.f)) == kResultOk;
    case MidiKind::PolyPressure:
        return block.inputEvents().add(host::polyPressureEvent(offset, channel, static_cast<int16>(m.data1),
                                                               static_cast<float>(m.data2) / 127.f)) ==
               kResultOk;
    case MidiKind::ProgramChange:
        return false; // VST 3 has no program-change event for a host to send
    }
    // Reached only if kind holds a value outside the cases above.
    return false;
}

namespace
{

int velocity7(float v)
{
    // Rounds to the nearest step, so n / 127 from deliverMessage comes back as n: 0.5 gives 63.5,
    // then 64. The clamp catches values outside 0..1, such as 1.2, which would give 152.
    return std::clamp(static_cast<int>(std::floor(v * 127.f + 0.5f)), 0, 127);
}

} // namespace

std::optional<MidiMessage> receivedMessage(const Event& e, int64_t sample, double rate)
{
    MidiMessage m;
    m.sample = sample;
    // Time comes from the caller's sample, not from the event's offset in its block; rate must not
    // be 0. Sample 22050 at 44100 is 0.5 seconds.
    m.seconds = static_cast<double>(sample) / rate;
    switch (e.type)
    {
    case Event::kNoteOnEvent:
        m.kind = MidiKind::NoteOn;
        m.channel = e.noteOn.channel;
        m.data1 = e.noteOn.pitch;
        m.data2 = velocity7(e.noteOn.velocity);
        return m;
    case Event::kNoteOffEvent:
        m.kind = MidiKind::NoteOff;
        m.channel = e.noteOff.channel;
        m.data1 = e.noteOff.pitch;
        m.data2 = velocity7(e.noteOff.velocity);
        return m;
    case Event::kPolyPressureEvent:
        m.kind = MidiKind::PolyPressure;
        m.channel = e.polyPressure.channel;
        m.data1 = e.polyPressure.pitch;
        m.data2 = velocity7(e.polyPressure.pressure);
        return m;
    case Event::kLegacyMIDICCOutEvent:
    {
        const LegacyMIDICCOutEvent& cc = e.midiCCOut;
        m.channel = cc.channel;
        // Numbers up to 127 are plain MIDI controllers; VST 3 numbers the other channel messages
        // above them.
        if (cc.controlNumber <= 127)
        {
            m.kind = MidiKind::ControlChange;
            m.data1 = cc.controlNumber;
            m.data2 = cc.value;
        }
        else if (cc.controlNumber == ControllerNumbers::kAfterTouch)
        {
            m.kind = MidiKind::ChannelPressure;
            // Pressure goes in data2, where deliverMessage and encodeMidiBytes read it.
            m.data2 = cc.value;
        }
        else if (cc.controlNumber == ControllerNumbers::kPitchBend)
        {
            m.kind = MidiKind::PitchBend;
            // value has the low seven bits and value2 the high seven: 0 and 64 give 64 << 7 =
            // 8192, the centre. The masks drop the sign bits of a negative int8.
            m.data1 = (cc.value & 0x7F) | ((cc.value2 & 0x7F) << 7);
        }
        else if (cc.controlNumber == ControllerNumbers::kCtrlProgramChange)
        {
            m.kind = MidiKind::ProgramChange;
            m.data1 = cc.value;
        }
        else if (cc.controlNumber == ControllerNumbers::kCtrlPolyPressure)
        {
            m.kind = MidiKind::PolyPressure;
            // Pitch and pressure arrive as integers here, so velocity7 isn't needed.
            m.data1 = cc.value;
            m.data2 = cc.value2;
        }
        else
            return std::nullopt;
        return m;
    }
    default:
        return std::nullopt;
    }
}

} // namespace kiv::lissor

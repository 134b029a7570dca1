// How a host hands MIDI messages to a plug-in's block and reads its output events back as messages.
#pragma once

#include "hosting/events.h"
#include "hosting/midi_mapping_table.h"
#include "hosting/midi_sequence.h"
#include "hosting/process_block.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace kiv::lissor
{

// Inline, as every door runs them once per message of every block.

// Adds one message at a sample offset of the block: controllers, channel pressure and pitch bend as changes
// of the parameter the mapping names, notes and poly pressure as events. False when a host cannot hand it
// over (no mapping, program changes, a full list). Allocates nothing.
inline bool deliverMessage(const MidiMessage& m, Steinberg::int32 offset, const MidiMappingTable& mapping,
                           host::ProcessBlock& block)
{
    using namespace Steinberg;
    using namespace Steinberg::Vst;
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
    return false;
}

// A host velocity or pressure (0..1) as a 7-bit value.
inline int velocity7(float v)
{
    return std::clamp(static_cast<int>(std::floor(v * 127.f + 0.5f)), 0, 127);
}

// The message an output event stands for, at a sample position; none for events MIDI has no message for.
inline std::optional<MidiMessage> receivedMessage(const Steinberg::Vst::Event& e, int64_t sample, double rate)
{
    using Steinberg::Vst::ControllerNumbers;
    using Steinberg::Vst::Event;
    using Steinberg::Vst::LegacyMIDICCOutEvent;
    MidiMessage m;
    m.sample = sample;
    m.seconds = static_cast<double>(sample) / rate;
    const auto note = [&](MidiKind kind, int channel, int pitch, float unit)
    {
        m.kind = kind;
        m.channel = channel;
        m.data1 = pitch;
        m.data2 = velocity7(unit);
        return std::optional(m);
    };
    switch (e.type)
    {
    case Event::kNoteOnEvent:
        return note(MidiKind::NoteOn, e.noteOn.channel, e.noteOn.pitch, e.noteOn.velocity);
    case Event::kNoteOffEvent:
        return note(MidiKind::NoteOff, e.noteOff.channel, e.noteOff.pitch, e.noteOff.velocity);
    case Event::kPolyPressureEvent:
        return note(MidiKind::PolyPressure, e.polyPressure.channel, e.polyPressure.pitch,
                    e.polyPressure.pressure);
    case Event::kLegacyMIDICCOutEvent:
    {
        const LegacyMIDICCOutEvent& cc = e.midiCCOut;
        m.channel = cc.channel;
        if (cc.controlNumber <= 127)
        {
            m.kind = MidiKind::ControlChange;
            m.data1 = cc.controlNumber;
            m.data2 = cc.value;
        }
        else if (cc.controlNumber == ControllerNumbers::kAfterTouch)
        {
            m.kind = MidiKind::ChannelPressure;
            m.data2 = cc.value;
        }
        else if (cc.controlNumber == ControllerNumbers::kPitchBend)
        {
            m.kind = MidiKind::PitchBend;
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

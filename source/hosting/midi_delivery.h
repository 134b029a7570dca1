// How a host reads a plug-in's output events back as MIDI messages.
#pragma once

#include "hosting/midi_sequence.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kiv::host
{

// Inline, as every door runs them once per event of every block; MidiIntake hands messages over.

// A host velocity or pressure (0..1) as a 7-bit value.
inline int velocity7(float v)
{
    // Rounded half up; truncating is flooring for the positive values left after the limits.
    const float scaled = v * 127.f + 0.5f;
    if (!(scaled >= 1.f)) // also NaN
        return 0;
    return scaled >= 127.f ? 127 : static_cast<int>(scaled);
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

// The bytes of the message receivedMessage reads from an output event, as encodeMidiBytes writes them, at
// most 3; 0 for events MIDI has no message for. Straight from the event, as the doors write every event of a
// block.
inline size_t midiBytesOf(const Steinberg::Vst::Event& e, uint8_t* out)
{
    using Steinberg::Vst::ControllerNumbers;
    using Steinberg::Vst::Event;
    const auto seven = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 127)); };
    const auto note = [&](uint8_t status, int channel, int pitch, float unit)
    {
        out[0] = static_cast<uint8_t>(status | (channel & 0x0F));
        out[1] = seven(pitch);
        out[2] = static_cast<uint8_t>(velocity7(unit));
        return size_t{3};
    };
    switch (e.type)
    {
    case Event::kNoteOnEvent:
        return note(0x90, e.noteOn.channel, e.noteOn.pitch, e.noteOn.velocity);
    case Event::kNoteOffEvent:
        return note(0x80, e.noteOff.channel, e.noteOff.pitch, e.noteOff.velocity);
    case Event::kPolyPressureEvent:
        return note(0xA0, e.polyPressure.channel, e.polyPressure.pitch, e.polyPressure.pressure);
    case Event::kLegacyMIDICCOutEvent:
    {
        const auto& cc = e.midiCCOut;
        const auto channel = static_cast<uint8_t>(cc.channel & 0x0F);
        if (cc.controlNumber <= 127)
        {
            out[0] = 0xB0 | channel;
            out[1] = cc.controlNumber;
            out[2] = seven(cc.value);
            return 3;
        }
        switch (cc.controlNumber)
        {
        case ControllerNumbers::kAfterTouch:
            out[0] = 0xD0 | channel;
            out[1] = seven(cc.value);
            return 2;
        case ControllerNumbers::kPitchBend:
            out[0] = 0xE0 | channel;
            out[1] = static_cast<uint8_t>(cc.value & 0x7F);
            out[2] = static_cast<uint8_t>(cc.value2 & 0x7F);
            return 3;
        case ControllerNumbers::kCtrlProgramChange:
            out[0] = 0xC0 | channel;
            out[1] = seven(cc.value);
            return 2;
        case ControllerNumbers::kCtrlPolyPressure:
            out[0] = 0xA0 | channel;
            out[1] = seven(cc.value);
            out[2] = seven(cc.value2);
            return 3;
        default:
            return 0;
        }
    }
    default:
        return 0;
    }
}

} // namespace kiv::host

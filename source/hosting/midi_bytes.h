// MIDI messages as the bytes a port carries: reading a channel message and writing one.
#pragma once

#include "hosting/midi_sequence.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kiv::host
{

// Both are inline: every door runs them once per message of every block.

// The channel message of a port's event (status byte first, running status not used by ports); none for
// system messages, short or malformed ones. A note-on of velocity 0 is a note-off, as MIDI says.
inline std::optional<MidiMessage> parseMidiBytes(const uint8_t* bytes, size_t size)
{
    if (size < 2 || bytes[0] < 0x80 || bytes[0] >= 0xF0)
        return std::nullopt;
    MidiMessage m;
    m.channel = bytes[0] & 0x0F;
    m.data1 = bytes[1] & 0x7F;
    const bool twoData = size >= 3;
    const int data2 = twoData ? bytes[2] & 0x7F : 0;
    switch (bytes[0] & 0xF0)
    {
    case 0x80:
        m.kind = MidiKind::NoteOff;
        m.data2 = data2;
        return twoData ? std::optional(m) : std::nullopt;
    case 0x90:
        m.kind = data2 == 0 ? MidiKind::NoteOff : MidiKind::NoteOn;
        m.data2 = data2;
        return twoData ? std::optional(m) : std::nullopt;
    case 0xA0:
        m.kind = MidiKind::PolyPressure;
        m.data2 = data2;
        return twoData ? std::optional(m) : std::nullopt;
    case 0xB0:
        m.kind = MidiKind::ControlChange;
        m.data2 = data2;
        return twoData ? std::optional(m) : std::nullopt;
    case 0xC0:
        m.kind = MidiKind::ProgramChange;
        return m;
    case 0xD0:
        m.kind = MidiKind::ChannelPressure;
        m.data2 = m.data1;
        m.data1 = 0;
        return m;
    default: // 0xE0
        m.kind = MidiKind::PitchBend;
        m.data1 = (bytes[1] & 0x7F) | (data2 << 7);
        return twoData ? std::optional(m) : std::nullopt;
    }
}

// Writes the message's bytes (at most 3) and answers how many.
inline size_t encodeMidiBytes(const MidiMessage& m, uint8_t* out)
{
    const auto channel = static_cast<uint8_t>(m.channel & 0x0F);
    const auto seven = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 127)); };
    switch (m.kind)
    {
    case MidiKind::NoteOn:
        out[0] = 0x90 | channel;
        break;
    case MidiKind::NoteOff:
        out[0] = 0x80 | channel;
        break;
    case MidiKind::PolyPressure:
        out[0] = 0xA0 | channel;
        break;
    case MidiKind::ControlChange:
        out[0] = 0xB0 | channel;
        break;
    case MidiKind::ProgramChange:
        out[0] = 0xC0 | channel;
        out[1] = seven(m.data1);
        return 2;
    case MidiKind::ChannelPressure:
        out[0] = 0xD0 | channel;
        out[1] = seven(m.data2);
        return 2;
    case MidiKind::PitchBend:
    {
        const int bend = std::clamp(m.data1, 0, 16383);
        out[0] = 0xE0 | channel;
        out[1] = static_cast<uint8_t>(bend & 0x7F);
        out[2] = static_cast<uint8_t>(bend >> 7);
        return 3;
    }
    }
    out[1] = seven(m.data1);
    out[2] = seven(m.data2);
    return 3;
}

} // namespace kiv::host

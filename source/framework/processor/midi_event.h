// The framework's MIDI event, as the processor's queues carry it.
#pragma once

#include <cstdint>

namespace kiv
{

enum class MidiEventKind : uint8_t
{
    NoteOff = 0,
    NoteOn = 1,
    PolyPressure = 2,
    ControlChange = 3,
    ProgramChange = 4,
    ChannelPressure = 5,
    PitchBend = 6, // data1 holds the 14-bit value, centre 8192
};
constexpr uint8_t kMidiEventKindCount = 7;

enum class MidiOrigin : uint8_t
{
    Parameter = 0, // decoded from a hidden parameter's change
    Event = 1,     // from the host's event list or from the product
};

struct MidiEvent
{
    int32_t sampleOffset = 0;
    uint8_t channel = 0;
    MidiEventKind kind = MidiEventKind::NoteOff;
    uint16_t data1 = 0;   // note or controller number, or the whole value of one-value kinds
    uint16_t value = 0;   // velocity, controller value or pressure; 0 for one-value kinds
    uint16_t arrival = 0; // index in its queue at admission; orders equal offsets
    MidiOrigin origin = MidiOrigin::Event;
};

} // namespace kiv

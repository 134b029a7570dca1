// MidiSequence: the MIDI messages of a file or a rendering, timed in seconds, with the file's tempo changes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace kiv::host
{

enum class MidiKind
{
    NoteOn,
    NoteOff,
    ControlChange,
    PitchBend,
    ChannelPressure,
    PolyPressure,
    ProgramChange
};

const char* kindName(MidiKind kind);

// data1: note pitch, controller number or 14-bit bend value; data2: velocity, controller value or pressure.
struct MidiMessage
{
    double seconds = 0;
    int64_t sample = -1; // the sample position in a rendering, -1 when the message comes from a file
    MidiKind kind = MidiKind::ControlChange;
    int channel = 0; // 0..15
    int data1 = 0;
    int data2 = 0;

    bool operator==(const MidiMessage&) const = default;
};

// "12345 (0.280 s) ch 1 control change 11 64", for messages and test failures.
std::ostream& operator<<(std::ostream& os, const MidiMessage& m);

struct TempoChange
{
    double seconds = 0;
    double beat = 0;
    double bpm = 120;
};

struct MidiSequence
{
    std::vector<MidiMessage> messages; // in time order
    std::vector<TempoChange> tempi;    // in time order; none means 120 BPM throughout
    double durationSeconds = 0;

    // The tempo in effect at a time.
    double tempoAt(double seconds) const;
    // Orders the messages by time, keeping the order of simultaneous ones.
    void sort();
};

} // namespace kiv::host

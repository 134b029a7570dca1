// A fixed-capacity queue of MIDI events whose last places are kept for events that end notes.
#pragma once

#include "framework/midi_event.h"

#include <cstdint>

namespace kiv
{

class MidiQueue
{
public:
    static constexpr int32_t kCapacity = 1024;
    static constexpr int32_t kReservedForNoteEnds = 32;

    // Admits the event under the admission rule, stamping its arrival and origin; false when refused.
    bool admit(const MidiEvent& event, MidiOrigin origin);
    void clear() { count = 0; }
    int32_t size() const { return count; }
    MidiEvent& operator[](int32_t index) { return events[index]; }
    const MidiEvent& operator[](int32_t index) const { return events[index]; }

    // Input order: offset, then parameter-decoded before host events, then arrival.
    void sortByOffsetOriginArrival();
    // Output order: offset, then the order the product pushed them.
    void sortByOffsetArrival();

private:
    MidiEvent events[kCapacity];
    int32_t count = 0;
};

// NoteOff, and the controllers all sound off (120) and all notes off (123).
bool endsNotes(const MidiEvent& event);

} // namespace kiv

// A fixed-capacity queue of MIDI events whose last places are kept for events that end notes.
#pragma once

#include "framework/processor/midi_event.h"

#include <cstdint>

namespace kiv
{

// (offset, origin) as one number, for the queues' order. Arrival needs no place: within an ascending run
// it rises with the position, and every event of a run arrived before every event of the runs after it.
inline uint64_t midiOrderKey(const MidiEvent& e)
{
    const uint32_t offset = static_cast<uint32_t>(e.sampleOffset) ^ 0x80000000u; // negative offsets first
    return (uint64_t{offset} << 8) | static_cast<uint8_t>(e.origin);
}

class MidiQueue
{
public:
    static constexpr int32_t kCapacity = 1024;
    static constexpr int32_t kReservedForNoteEnds = 32;

    // Admits the event under the admission rule, stamping its arrival and origin; false when refused.
    bool admit(const MidiEvent& event, MidiOrigin origin)
    {
        if (count >= kCapacity - kReservedForNoteEnds && !admitsWhenNearlyFull(event))
            return false;
        MidiEvent& slot = events[count];
        slot = event;
        slot.arrival = static_cast<uint16_t>(count);
        slot.origin = origin;
        ++count;
        return true;
    }
    void clear() { count = 0; }
    int32_t size() const { return count; }
    const MidiEvent& operator[](int32_t index) const { return events[index]; }

    // Orders the queue by (offset, origin, arrival): at one offset, parameter-decoded events come before
    // host events and each group keeps its arrival order. The product's output events all have one
    // origin, so for them this is (offset, push order). A queue in order costs one look at each event;
    // one of k ascending runs costs log2(k) merge passes through scratch, which holds kCapacity events.
    void sort(MidiEvent* scratch)
    {
        if (count > 1)
            sortRuns(scratch);
    }

private:
    void sortRuns(MidiEvent* scratch);
    bool admitsWhenNearlyFull(const MidiEvent& event) const;
    // Notes where each ascending run starts; answers their number.
    int32_t findRuns();

    int32_t count = 0; // before the events, so a block that only looks at the count touches one line
    MidiEvent events[kCapacity];
    uint16_t runStarts[kCapacity]; // filled by sort
};

// NoteOff, and the controllers all sound off (120) and all notes off (123).
bool endsNotes(const MidiEvent& event);

} // namespace kiv

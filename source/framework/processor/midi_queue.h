// A fixed-capacity queue of MIDI events whose last places are kept for events that end notes.
#pragma once

#include "framework/processor/midi_event.h"

#include <cstdint>

namespace kiv
{

// (offset, origin, place) as one number, for the queues' order: at one offset parameter-decoded events
// come before host events, and each group keeps its arrival order, as the place rises with arrival. The
// place sits in the low bits, so the number also says where the event is stored.
inline uint64_t midiOrderKey(int32_t sampleOffset, MidiOrigin origin, int32_t place)
{
    const uint32_t offset = static_cast<uint32_t>(sampleOffset) ^ 0x80000000u; // negative offsets first
    return (uint64_t{offset} << 32) | (uint64_t{static_cast<uint8_t>(origin)} << 16) |
           static_cast<uint16_t>(place);
}

class MidiQueue
{
public:
    static constexpr int32_t kCapacity = 1024;
    static constexpr int32_t kReservedForNoteEnds = 32;

    // Admits the event under the admission rule, stamping its arrival and origin; false when refused.
    // Notes where a new ascending run starts, so that an ordered queue needs no look at all when sorted.
    bool admit(const MidiEvent& event, MidiOrigin origin)
    {
        if (count >= kCapacity - kReservedForNoteEnds && !admitsWhenNearlyFull(event))
            return false;
        MidiEvent& slot = events[count];
        slot = event;
        slot.arrival = static_cast<uint16_t>(count);
        slot.origin = origin;
        const uint64_t key = midiOrderKey(event.sampleOffset, origin, count);
        if (key < lastKey)
            runStarts[runCount++] = static_cast<uint16_t>(count);
        lastKey = key;
        order[count++] = key;
        return true;
    }
    void clear()
    {
        count = 0;
        runCount = 1;
        lastKey = 0;
    }
    int32_t size() const { return count; }
    // The index-th event in the queue's order (arrival order until sort).
    const MidiEvent& operator[](int32_t index) const { return events[order[index] & 0xFFFFu]; }

    // Orders the queue by (offset, origin, arrival). The product's output events all have one origin, so
    // for them this is (offset, push order). A queue in order costs nothing; one of k ascending runs costs
    // log2(k) merge passes over the 8-byte keys (the events stay where they are) through scratch, which
    // holds kCapacity keys.
    void sort(uint64_t* scratch)
    {
        if (runCount > 1)
            mergeRuns(scratch);
    }

private:
    void mergeRuns(uint64_t* scratch);
    bool admitsWhenNearlyFull(const MidiEvent& event) const;

    // The counters before the events, so a block that only looks at them touches one line.
    int32_t count = 0;
    int32_t runCount = 1;
    uint64_t lastKey = 0; // no key is smaller, so the first event never starts a run
    MidiEvent events[kCapacity];
    uint64_t order[kCapacity];
    uint16_t runStarts[kCapacity] = {}; // runStarts[0] is always 0
};

// NoteOff, and the controllers all sound off (120) and all notes off (123).
bool endsNotes(const MidiEvent& event);

} // namespace kiv

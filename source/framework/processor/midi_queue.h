// A fixed-capacity queue of MIDI events whose last places are kept for events that end notes.
#pragma once

#include "framework/processor/midi_event.h"

#include <cstdint>
#include <cstring>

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
    bool admit(const MidiEvent& event, MidiOrigin origin)
    {
        if (count >= kCapacity - kReservedForNoteEnds && !admitsWhenNearlyFull(event))
            return false;
        append(event, origin);
        return true;
    }
    // True when n more events fit without the places kept for note ends, so each needs no check.
    bool hasFreeRoomFor(int32_t n) const { return n <= kCapacity - kReservedForNoteEnds - count; }
    // Admits without the check, where hasFreeRoomFor said so.
    void append(const MidiEvent& event, MidiOrigin origin)
    {
        appendEach(1, origin,
                   [&](MidiEvent& slot, int32_t)
                   {
                       std::memcpy(&slot, &event, sizeof slot); // one 16-byte move, not one per field
                       return true;
                   });
    }
    // Admits up to n events without the check, where hasFreeRoomFor(n) said so: fill(slot, j) writes the
    // j-th event straight into its place, or answers false to leave it out. Stamps arrival and origin and
    // notes where a new ascending run starts (the place is written in any case and kept only then), so
    // that an ordered queue needs no look when sorted. The counters stay in registers meanwhile.
    template <class Fill> void appendEach(int32_t n, MidiOrigin origin, Fill&& fill)
    {
        int32_t place = count;
        int32_t runs = runCount;
        uint64_t last = lastKey;
        for (int32_t j = 0; j < n; ++j)
        {
            MidiEvent& slot = events[place];
            if (!fill(slot, j))
                continue;
            slot.arrival = static_cast<uint16_t>(place);
            slot.origin = origin;
            const uint64_t key = midiOrderKey(slot.sampleOffset, origin, place);
            runStarts[runs] = static_cast<uint16_t>(place);
            runs += key < last ? 1 : 0;
            last = key;
            order[place] = key;
            ++place;
        }
        count = place;
        runCount = runs;
        lastKey = last;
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
    // The keys in the queue's order, each naming its event by eventOf; an end mark, when written, follows.
    const uint64_t* orderedKeys() const { return order; }
    const MidiEvent& eventOf(uint64_t key) const { return events[key & 0xFFFFu]; }
    // Writes a key after the last that is above every event's, so that a reader can tell the end from the
    // key it looks at anyway; answers where it is. A new admission overwrites it.
    const uint64_t* markEnd()
    {
        order[count] = kEndKey;
        return order + count;
    }
    static constexpr uint64_t kEndKey = UINT64_MAX;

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
    uint64_t order[kCapacity + 1];      // one more for the end mark
    uint16_t runStarts[kCapacity] = {}; // runStarts[0] is always 0
};

// NoteOff, and the controllers all sound off (120) and all notes off (123).
bool endsNotes(const MidiEvent& event);

} // namespace kiv

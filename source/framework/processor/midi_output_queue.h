// The product's output events of one block: pushed one at a time, almost always in offset order.
#pragma once

#include "framework/processor/midi_event.h"
#include "framework/processor/midi_queue.h"

#include <cstdint>
#include <cstring>

namespace kiv
{

// Room for the output queue's sort, apart from the queue so that it need not be kept per queue.
struct MidiOutputSortScratch
{
    uint64_t keys[MidiQueue::kCapacity];
    MidiEvent events[MidiQueue::kCapacity];
};

// The same admission rule as the input queue, for events of one origin. A push costs a store and a look
// at the last offset: the order is worked out only when an event came earlier than the one before it.
class MidiOutputQueue
{
public:
    static constexpr int32_t kCapacity = MidiQueue::kCapacity;
    static constexpr int32_t kReservedForNoteEnds = MidiQueue::kReservedForNoteEnds;

    // Admits the event under the admission rule, stamping its arrival and origin; false when refused.
    bool admit(const MidiEvent& event)
    {
        if (count >= kCapacity - kReservedForNoteEnds && !(count < kCapacity && endsNotes(event)))
            return false;
        MidiEvent& slot = events[count];
        std::memcpy(&slot, &event, sizeof slot); // one 16-byte move, not one per field
        slot.arrival = static_cast<uint16_t>(count);
        slot.origin = MidiOrigin::Event;
        if (event.sampleOffset < lastOffset) [[unlikely]]
            inOrder = false;
        lastOffset = event.sampleOffset;
        ++count;
        return true;
    }
    void clear()
    {
        count = 0;
        lastOffset = INT32_MIN;
        inOrder = true;
    }
    int32_t size() const { return count; }
    // The index-th event in the queue's order (push order until sort).
    const MidiEvent& operator[](int32_t index) const { return events[index]; }
    const MidiEvent* begin() const { return events; }
    const MidiEvent* end() const { return events + count; }

    // Orders the events by (offset, push order); nothing to do when they were pushed in that order.
    void sort(MidiOutputSortScratch& scratch)
    {
        if (!inOrder)
            sortOutOfOrder(scratch);
    }

private:
    void sortOutOfOrder(MidiOutputSortScratch& scratch);

    // The counters before the events, so a block that only looks at them touches one line.
    int32_t count = 0;
    int32_t lastOffset = INT32_MIN;
    bool inOrder = true;
    MidiEvent events[kCapacity];
};

} // namespace kiv

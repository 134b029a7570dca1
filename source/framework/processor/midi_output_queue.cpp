// Ordering the product's output events when they were not pushed in offset order.
#include "framework/processor/midi_output_queue.h"

#include <algorithm>

namespace kiv
{

void MidiOutputQueue::sortOutOfOrder(MidiOutputSortScratch& scratch)
{
    // (offset, place) as one number: unique, so an unstable sort keeps the push order at one offset.
    for (int32_t i = 0; i < count; ++i)
        scratch.keys[i] = (uint64_t{static_cast<uint32_t>(events[i].sampleOffset) ^ 0x80000000u} << 32) |
                          static_cast<uint32_t>(i);
    std::sort(scratch.keys, scratch.keys + count);
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(&scratch.events[i], &events[scratch.keys[i] & 0xFFFFu], sizeof(MidiEvent));
    std::memcpy(events, scratch.events, sizeof(MidiEvent) * static_cast<size_t>(count));
    lastOffset = events[count - 1].sampleOffset;
    inOrder = true;
}

} // namespace kiv

// Admission near the capacity, and ordering of the processor's MIDI queues by merging their runs.
#include "framework/processor/midi_queue.h"

#include <algorithm>

namespace kiv
{

bool endsNotes(const MidiEvent& event)
{
    if (event.kind == MidiEventKind::NoteOff)
        return true;
    return event.kind == MidiEventKind::ControlChange && (event.data1 == 120 || event.data1 == 123);
}

bool MidiQueue::admitsWhenNearlyFull(const MidiEvent& event) const
{
    return count < kCapacity && endsNotes(event);
}

namespace
{

// Merges the neighbouring ranges [a, aEnd) and [b, bEnd), neither empty, into out. Every event of the first
// range arrived before every event of the second, so at an equal key the first range's event goes first.
// Each head's key is computed once.
void mergeRanges(const MidiEvent* a, const MidiEvent* aEnd, const MidiEvent* b, const MidiEvent* bEnd,
                 MidiEvent* out)
{
    uint64_t keyA = midiOrderKey(*a);
    uint64_t keyB = midiOrderKey(*b);
    for (;;)
    {
        if (keyB < keyA)
        {
            *out++ = *b++;
            if (b == bEnd)
                break;
            keyB = midiOrderKey(*b);
        }
        else
        {
            *out++ = *a++;
            if (a == aEnd)
                break;
            keyA = midiOrderKey(*a);
        }
    }
    out = std::copy(a, aEnd, out);
    std::copy(b, bEnd, out);
}

} // namespace

int32_t MidiQueue::findRuns()
{
    int32_t runs = 0;
    runStarts[runs++] = 0;
    uint64_t previous = midiOrderKey(events[0]);
    for (int32_t i = 1; i < count; ++i)
    {
        const uint64_t key = midiOrderKey(events[i]);
        if (key < previous)
            runStarts[runs++] = static_cast<uint16_t>(i);
        previous = key;
    }
    return runs;
}

void MidiQueue::sortRuns(MidiEvent* scratch)
{
    int32_t runCount = findRuns();
    MidiEvent* from = events;
    MidiEvent* to = scratch;
    // Each pass merges runs 0 and 1, 2 and 3, ...; the merged run starts where its first half did, and a
    // last run without a partner moves over unchanged.
    while (runCount > 1)
    {
        int32_t merged = 0;
        for (int32_t r = 0; r < runCount; r += 2)
        {
            const int32_t begin = runStarts[r];
            const int32_t end = r + 2 < runCount ? runStarts[r + 2] : count;
            if (r + 1 < runCount)
                mergeRanges(from + begin, from + runStarts[r + 1], from + runStarts[r + 1], from + end,
                            to + begin);
            else
                std::copy(from + begin, from + end, to + begin);
            runStarts[merged++] = static_cast<uint16_t>(begin);
        }
        runCount = merged;
        std::swap(from, to);
    }
    if (from != events)
        std::copy(from, from + count, events);
}

} // namespace kiv

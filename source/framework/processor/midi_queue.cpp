// Admission near the capacity, and ordering of the processor's MIDI queues by merging their runs' keys.
#include "framework/processor/midi_queue.h"

#include <algorithm>
#include <utility>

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

// Merges the ascending ranges [a, aEnd) and [b, bEnd), neither empty, into out, when a's last key is
// below b's: then b cannot run out first, so each step checks one end. Keys are unique (each holds its
// place), so the choice needs no tie rule.
void mergeRangesEndingInB(const uint64_t* a, const uint64_t* aEnd, const uint64_t* b, const uint64_t* bEnd,
                          uint64_t* out)
{
    uint64_t x = *a;
    uint64_t y = *b;
    for (;;)
    {
        if (y < x)
        {
            *out++ = y;
            y = *++b;
        }
        else
        {
            *out++ = x;
            if (++a == aEnd)
                break;
            x = *a;
        }
    }
    // The rest of b is short as a rule: a loop of moves, not a call.
    do
        *out++ = *b++;
    while (b != bEnd);
}

// Merges the neighbouring ascending ranges [a, aEnd) and [b, bEnd), neither empty, into out.
void mergeRanges(const uint64_t* a, const uint64_t* aEnd, const uint64_t* b, const uint64_t* bEnd,
                 uint64_t* out)
{
    if (aEnd[-1] < bEnd[-1])
        mergeRangesEndingInB(a, aEnd, b, bEnd, out);
    else
        mergeRangesEndingInB(b, bEnd, a, aEnd, out);
}

} // namespace

void MidiQueue::mergeRuns(uint64_t* scratch)
{
    uint64_t* from = order;
    uint64_t* to = scratch;
    // Each pass merges neighbouring pairs of runs; the merged run starts where its first half did. With an
    // odd count the first run waits for the next pass: in a block it holds the host's events, usually the
    // longest run, so it is merged once, at the end, rather than in every pass.
    while (runCount > 1)
    {
        int32_t merged = 0;
        int32_t r = 0;
        if (runCount % 2 != 0)
        {
            std::copy(from, from + runStarts[1], to);
            merged = r = 1;
        }
        for (; r < runCount; r += 2)
        {
            const int32_t begin = runStarts[r];
            const int32_t middle = runStarts[r + 1];
            const int32_t end = r + 2 < runCount ? runStarts[r + 2] : count;
            mergeRanges(from + begin, from + middle, from + middle, from + end, to + begin);
            runStarts[merged++] = static_cast<uint16_t>(begin);
        }
        runCount = merged;
        std::swap(from, to);
    }
    if (from != order)
        std::copy(from, from + count, order);
    lastKey = order[count - 1];
}

} // namespace kiv

// Admission and ordering of the processor's MIDI queues.
#include "framework/midi_queue.h"

#include <algorithm>

namespace kiv
{

// Fills a fixed array and puts it in playing order. Admission stamps each event with its position
// as the arrival number, which the sorts later use to break ties. Clearing restarts the numbering.
bool endsNotes(const MidiEvent& event)
{
    if (event.kind == MidiEventKind::NoteOff)
        return true;
    return event.kind == MidiEventKind::ControlChange && (event.data1 == 120 || event.data1 == 123);
}

bool MidiQueue::admit(const MidiEvent& event, MidiOrigin origin)
{
    if (count >= kCapacity)
        return false;
    // From 992 queued events onwards only note-ending ones get in, so a flood of other events
    // cannot use up the last 32 places and leave notes hanging.
    if (count >= kCapacity - kReservedForNoteEnds && !endsNotes(event))
        return false;
    MidiEvent& slot = events[count];
    slot = event;
    slot.arrival = static_cast<uint16_t>(count);
    slot.origin = origin;
    ++count;
    return true;
}

void MidiQueue::sortByOffsetOriginArrival()
{
    // Arrival numbers are unique, so the unstable in-place sort is deterministic.
    std::sort(events, events + count,
              [](const MidiEvent& a, const MidiEvent& b)
              {
                  if (a.sampleOffset != b.sampleOffset)
                      return a.sampleOffset < b.sampleOffset;
                  // At equal offsets the lower MidiOrigin value comes first, whatever the arrival
                  // order.
                  if (a.origin != b.origin)
                      return a.origin < b.origin;
                  return a.arrival < b.arrival;
              });
}

// Origin is ignored here, so events at one offset keep the order of their admission.
void MidiQueue::sortByOffsetArrival()
{
    std::sort(events, events + count,
              [](const MidiEvent& a, const MidiEvent& b)
              {
                  if (a.sampleOffset != b.sampleOffset)
                      return a.sampleOffset < b.sampleOffset;
                  return a.arrival < b.arrival;
              });
}

} // namespace kiv

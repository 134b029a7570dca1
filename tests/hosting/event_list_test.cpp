// The host's event list: order, bounds, capacity; and the event builders.
#include "hosting/event_list.h"
#include "hosting/events.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::Vst::Event;

// Fills the host's event list through the event builders and reads it back by index. The list
// keeps the order of adding and doesn't sort by sample offset: the note-on at 40 stays ahead of
// the note-off at 10. Reading past the end fails in two ways, an answer from getEvent and an
// exception from at.
TEST(HostEventList, KeepsEventsInOrderAndAnswersBadIndices)
{
    EventList list(8);
    list.add(noteOnEvent(40, 2, 60, 0.5f));
    list.add(noteOffEvent(10, 2, 60));
    ASSERT_EQ(2, list.getEventCount());
    Event e{};
    ASSERT_EQ(kResultOk, list.getEvent(0, e));
    EXPECT_EQ(Event::kNoteOnEvent, e.type);
    EXPECT_EQ(40, e.sampleOffset);
    EXPECT_EQ(2, e.noteOn.channel);
    EXPECT_EQ(60, e.noteOn.pitch);
    EXPECT_FLOAT_EQ(0.5f, e.noteOn.velocity);
    EXPECT_EQ(-1, e.noteOn.noteId);
    EXPECT_EQ(Event::kNoteOffEvent, list.at(1).type);

    // Index 2 lies within the capacity of 8 but equals the count, so the bound is the number of
    // events held.
    for (int32 bad : {-1, 2, 1000})
    {
        Event untouched{};
        // A marker value, to show that a refused read leaves the caller's event alone.
        untouched.sampleOffset = 77;
        EXPECT_EQ(kResultFalse, list.getEvent(bad, untouched)) << bad;
        EXPECT_EQ(77, untouched.sampleOffset);
    }
    EXPECT_THROW(list.at(2), std::out_of_range);
}

TEST(HostEventList, FullListRefusesAndClearEmpties)
{
    EventList list(2);
    Event e = legacyCcEvent(0, 0, 11, 64);
    EXPECT_EQ(kResultOk, list.addEvent(e));
    EXPECT_EQ(kResultOk, list.addEvent(e));
    EXPECT_EQ(kResultFalse, list.addEvent(e));
    EXPECT_EQ(2, list.getEventCount());
    list.clear();
    EXPECT_EQ(0, list.getEventCount());
    // Clearing gives the room back, so the full list of two takes events again.
    EXPECT_EQ(kResultOk, list.addEvent(e));
}

TEST(HostEvents, LegacyControllerCarriesBothValueBytes)
{
    // Pitch bend needs both data bytes: with the low one first, 0 + 64 * 128 = 8192, the centre of
    // the 14-bit range.
    const Event e = legacyCcEvent(5, 3, Steinberg::Vst::kPitchBend, 0, 64);
    EXPECT_EQ(Event::kLegacyMIDICCOutEvent, e.type);
    EXPECT_EQ(Steinberg::Vst::kPitchBend, e.midiCCOut.controlNumber);
    EXPECT_EQ(3, e.midiCCOut.channel);
    EXPECT_EQ(0, e.midiCCOut.value);
    EXPECT_EQ(64, e.midiCCOut.value2);
    EXPECT_EQ(0, e.busIndex);
}

} // namespace
} // namespace kiv::host

// MIDI through the processor: host events and hidden parameters in, the product's events out.
#include "processor_rig.h"

#include "hosting/events.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kiv::test
{
namespace
{

// Follows MIDI in both directions through the processor. Host events and hidden parameter points
// go in through the block, the product records what it receives, and what it echoes or is told to
// push comes back in rig.outputEvents(). The map tests send rows as messages, which turn catch
// parameters into MIDI from the next block on. The fixture clears the recorder after start(), and
// tests that loop over cases clear it again, since they share one rig and so one controller map.
class ProcessorMidi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.start();
        rig.product.recorder.clear();
    }
    // Gives the events as the product received them, in order of delivery, leaving out the block
    // and parameter records between them.
    std::vector<MidiEvent> inputs() const
    {
        std::vector<MidiEvent> out;
        for (const Record& r : rig.product.recorder.of(Record::Event))
            out.push_back(r.event);
        return out;
    }
    ProcessorRig rig;
};

// One hidden point, the event the product should see and the legacy event the host should get.
// data1 holds the controller number, the 14-bit bend or the pressure, so value7 is used by
// controllers alone and is 0 for the others.
struct HiddenCase
{
    const char* what;
    ParamID id;
    double value;
    int32 offset;
    MidiEventKind kind;
    uint8_t channel;
    uint16_t data1;
    uint16_t value7;
    int32 expectedOffset;
    // as written to the host
    uint8 controlNumber;
    int8 out;
    int8 out2;
};

// Values are clamped to 0 to 1 and rounded to the nearest step: 0.5 of 127 is 63.5 and gives 64,
// 0.3 gives 38, and 0.5 of 16383 gives 8192. The bend leaves as its low seven bits and then its
// high seven, so 8192 becomes 0 and 64, and 16383 becomes 127 and 127.
TEST_F(ProcessorMidi, HiddenParametersBecomeMidiEventsAndLegacyOutput)
{
    // An id is the base plus 16 times the source plus the channel: 0x200B0 is 11 * 16 + 0 and
    // 0x2080F is 128 * 16 + 15 above 0x20000. Some rows write the number out, so that they do not
    // lean on thruParamId().
    const HiddenCase cases[] = {
        {"CC 11 ch 1 at 0.5", 0x200B0, 0.5, 7, MidiEventKind::ControlChange, 0, 11, 64, 7, 11, 64, 0},
        {"CC 74 ch 16 at 1", thruParamId(74, 15), 1.0, 0, MidiEventKind::ControlChange, 15, 74, 127, 0, 74,
         127, 0},
        {"CC 1 below 0", thruParamId(1, 3), -0.1, 2, MidiEventKind::ControlChange, 3, 1, 0, 2, 1, 0, 0},
        {"CC 1 not a number", thruParamId(1, 3), std::nan(""), 2, MidiEventKind::ControlChange, 3, 1, 0, 2, 1,
         0, 0},
        {"pitch bend 0.5", 0x20810, 0.5, 5, MidiEventKind::PitchBend, 0, 8192, 0, 5, kPitchBend, 0, 64},
        {"pitch bend 1.0", 0x20810, 1.0, 5, MidiEventKind::PitchBend, 0, 16383, 0, 5, kPitchBend, 127, 127},
        {"pitch bend -0.2", 0x20810, -0.2, 5, MidiEventKind::PitchBend, 0, 0, 0, 5, kPitchBend, 0, 0},
        {"pressure ch 16", 0x2080F, 0.3, 1, MidiEventKind::ChannelPressure, 15, 38, 0, 1, kAfterTouch, 38, 0},
        {"offset beyond the block", 0x200B0, 0.5, 600, MidiEventKind::ControlChange, 0, 11, 64, 511, 11, 64,
         0},
        {"negative offset", 0x200B0, 0.5, -3, MidiEventKind::ControlChange, 0, 11, 64, 0, 11, 64, 0},
    };
    for (const HiddenCase& c : cases)
    {
        rig.product.recorder.clear();
        // The block has 512 samples, so the offset 600 ends at 511 and -3 at 0, both in the
        // product and in the output.
        rig.next(512).inputParameterChanges().addPoint(c.id, c.offset, c.value);
        ASSERT_EQ(rig.process(), kResultOk);
        const auto in = inputs();
        ASSERT_EQ(in.size(), 1u) << c.what;
        EXPECT_EQ(in[0].kind, c.kind) << c.what;
        EXPECT_EQ(in[0].channel, c.channel) << c.what;
        EXPECT_EQ(in[0].data1, c.data1) << c.what;
        EXPECT_EQ(in[0].value, c.value7) << c.what;
        EXPECT_EQ(in[0].sampleOffset, c.expectedOffset) << c.what;
        const auto out = rig.outputEvents();
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0].type, Event::kLegacyMIDICCOutEvent) << c.what;
        EXPECT_EQ(out[0].sampleOffset, c.expectedOffset) << c.what;
        EXPECT_EQ(out[0].busIndex, 0);
        EXPECT_EQ(out[0].midiCCOut.controlNumber, c.controlNumber) << c.what;
        EXPECT_EQ(out[0].midiCCOut.channel, c.channel) << c.what;
        EXPECT_EQ(out[0].midiCCOut.value, c.out) << c.what;
        EXPECT_EQ(out[0].midiCCOut.value2, c.out2) << c.what;
    }
}

// The note-off at 4 is added second but comes first, so events are sorted by offset. At offset 10
// the controller leads although it reaches the block by another list, and the two host events
// behind it keep their order.
TEST_F(ProcessorMidi, NoteEventsRoundTripAndParametersComeFirstAtOneOffset)
{
    host::ProcessBlock& b = rig.next(64);
    b.inputEvents().add(host::noteOnEvent(10, 2, 60, 1.f));
    b.inputEvents().add(host::noteOffEvent(4, 2, 60, 0.5f));
    b.inputEvents().add(host::polyPressureEvent(10, 2, 61, 0.25f));
    b.inputParameterChanges().addPoint(thruParamId(7, 2), 10, 1.0);
    ASSERT_EQ(rig.process(), kResultOk);
    const auto in = inputs();
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[0].kind, MidiEventKind::NoteOff);
    EXPECT_EQ(in[0].value, 64);
    EXPECT_EQ(in[1].kind, MidiEventKind::ControlChange) << "a parameter change leads at its offset";
    EXPECT_EQ(in[2].kind, MidiEventKind::NoteOn);
    EXPECT_EQ(in[2].value, 127);
    EXPECT_EQ(in[3].kind, MidiEventKind::PolyPressure);
    EXPECT_EQ(in[3].value, 32);

    const auto out = rig.outputEvents();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, Event::kNoteOffEvent);
    EXPECT_EQ(out[0].noteOff.pitch, 60);
    // The host sent 0.5, but the value has passed through seven bits as 64, so it returns as
    // 64/127. Note ids do not survive the trip either and leave as -1.
    EXPECT_FLOAT_EQ(out[0].noteOff.velocity, 64.f / 127.f);
    EXPECT_EQ(out[0].noteOff.noteId, -1);
    EXPECT_EQ(out[2].type, Event::kNoteOnEvent);
    EXPECT_EQ(out[2].noteOn.channel, 2);
    EXPECT_FLOAT_EQ(out[2].noteOn.velocity, 1.f);
    EXPECT_EQ(out[2].noteOn.length, 0);
    EXPECT_EQ(out[2].noteOn.noteId, -1);
    EXPECT_EQ(out[3].type, Event::kPolyPressureEvent);
    EXPECT_FLOAT_EQ(out[3].polyPressure.pressure, 32.f / 127.f);
}

TEST_F(ProcessorMidi, ANoteOnAboveVelocityZeroNeverLeavesAsVelocityZero)
{
    // A note-on with velocity 0 is a note-off to MIDI receivers: a soft note must not become one.
    struct Case
    {
        const char* what;
        Event in;
        uint16_t value7; // as the product reads it
        float out;       // as it leaves
    };
    // 0.0039 * 127 is about 0.495 and would round to 0, so a note-on is raised to 1; 0.5/127
    // reaches 1 by rounding alone. The 0.001 of the note-off and the poly pressure does become 0,
    // which shows that the lower limit belongs to note-ons only.
    const Case cases[] = {
        {"the smallest float above 0", host::noteOnEvent(0, 0, 60, std::numeric_limits<float>::denorm_min()),
         1, 1.f / 127.f},
        {"just below half a step", host::noteOnEvent(0, 1, 61, 0.0039f), 1, 1.f / 127.f},
        {"half a step rounds up as before", host::noteOnEvent(0, 2, 62, 0.5f / 127.f), 1, 1.f / 127.f},
        {"a real soft note as before", host::noteOnEvent(0, 3, 63, 3.f / 127.f), 3, 3.f / 127.f},
        {"velocity 0 stays 0", host::noteOnEvent(0, 4, 64, 0.f), 0, 0.f},
        {"a note-off may be silent", host::noteOffEvent(0, 5, 65, 0.001f), 0, 0.f},
        {"so may poly pressure", host::polyPressureEvent(0, 6, 66, 0.001f), 0, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        rig.product.recorder.clear();
        host::ProcessBlock& b = rig.next(16);
        b.inputEvents().add(c.in);
        ASSERT_EQ(rig.process(), kResultOk);
        const auto in = inputs();
        ASSERT_EQ(in.size(), 1u);
        EXPECT_EQ(in[0].value, c.value7);
        const auto out = rig.outputEvents();
        ASSERT_EQ(out.size(), 1u);
        ASSERT_EQ(out[0].type, c.in.type);
        // Each of the three types keeps its strength in a different field of the union, so the
        // type chooses which one is read.
        const float velocity = out[0].type == Event::kNoteOnEvent    ? out[0].noteOn.velocity
                               : out[0].type == Event::kNoteOffEvent ? out[0].noteOff.velocity
                                                                     : out[0].polyPressure.pressure;
        EXPECT_FLOAT_EQ(velocity, c.out);
    }
}

// Clamping has to come before sorting. Notes 61 and 62 then both stand at 63 and keep their
// arrival order; sorted by their raw offsets, 100 and 63, note 62 would come first.
TEST_F(ProcessorMidi, HostEventOffsetsOutsideTheBlockAreClampedToIt)
{
    host::ProcessBlock& b = rig.next(64);
    b.inputEvents().add(host::noteOnEvent(100, 0, 61, 1.f));
    b.inputEvents().add(host::noteOnEvent(-9, 0, 60, 1.f));
    b.inputEvents().add(host::noteOnEvent(63, 0, 62, 1.f));
    ASSERT_EQ(rig.process(), kResultOk);
    const auto in = inputs();
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in[0].sampleOffset, 0);
    EXPECT_EQ(in[0].data1, 60);
    EXPECT_EQ(in[1].sampleOffset, 63);
    EXPECT_EQ(in[1].data1, 61) << "equal offsets keep their arrival order";
    EXPECT_EQ(in[2].data1, 62);
}

// Of the 1024 places in the queue, the last 32 take only events that end notes. The first 992
// note-ons fill the rest; of the last eight host events, the four note-offs get in and the four
// note-ons do not. Without the kept places, a flood of notes could leave some sounding.
TEST_F(ProcessorMidi, AThousandHostEventsKeepTheLastPlacesForNoteEnds)
{
    host::ProcessBlock& b = rig.next(512);
    int expectedEnders = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const int32 offset = i % 512;
        if (i >= 992 && i % 2 == 0)
        {
            b.inputEvents().add(host::noteOffEvent(offset, 0, 60, 0.f));
            ++expectedEnders;
        }
        else
            b.inputEvents().add(host::noteOnEvent(offset, 0, 60, 1.f));
    }
    // Controllers 120 and 123 arrive as hidden parameters and are also note ends; 121 is not.
    b.inputParameterChanges().addPoint(thruParamId(120, 0), 0, 0.0);
    b.inputParameterChanges().addPoint(thruParamId(123, 0), 0, 0.0);
    // Controller 121 is lost although its offset is 0, because places are given out as events are
    // gathered, host events first, and not by their offset.
    b.inputParameterChanges().addPoint(thruParamId(121, 0), 0, 0.0);
    ASSERT_EQ(rig.process(), kResultOk);
    const auto in = inputs();
    // 992 + 4 + 2 makes 998: the ordinary events, the four note-offs and the controllers 120 and
    // 123.
    ASSERT_EQ(in.size(), 992u + expectedEnders + 2);
    int noteOffs = 0;
    for (const MidiEvent& e : in)
    {
        EXPECT_FALSE(e.kind == MidiEventKind::ControlChange && e.data1 == 121);
        noteOffs += e.kind == MidiEventKind::NoteOff ? 1 : 0;
    }
    EXPECT_EQ(noteOffs, expectedEnders);
}

// Each of these events is a note end and may use the kept places, yet the total stops at the
// capacity: the last 76 of 1100 are dropped.
TEST_F(ProcessorMidi, TheInputQueueHoldsAtMost1024Events)
{
    host::ProcessBlock& b = rig.next(512);
    for (int i = 0; i < 1100; ++i)
        b.inputEvents().add(host::noteOffEvent(i % 512, 0, 60, 0.f));
    ASSERT_EQ(rig.process(), kResultOk);
    EXPECT_EQ(inputs().size(), 1024u);
}

// Long hidden queues, beside host events, up to and past the queue's free room and its capacity.
TEST_F(ProcessorMidi, LongHiddenQueuesArriveWholeUntilTheQueueIsFull)
{
    struct Case
    {
        const char* what;
        int hostNotes;
        int source;
        int points;
        size_t expected;
    };
    // Ordinary points stop at 992 and note ends at 1024. With 980 host notes in place first,
    // controller 7 has 12 places left of its 40 points, and controller 120 has 44 of its 60.
    const Case cases[] = {
        {"a queue of many chunks", 0, 7, 200, 200},
        {"past the free room", 0, 7, 1100, 992},
        {"note ends into the kept places", 0, 123, 1100, 1024},
        {"the free room ends inside a queue", 980, 7, 40, 992},
        {"note ends after host events", 980, 120, 60, 1024},
    };
    for (const Case& c : cases)
    {
        rig.product.recorder.clear();
        host::ProcessBlock& b = rig.next(512);
        for (int i = 0; i < c.hostNotes; ++i)
            b.inputEvents().add(host::noteOnEvent(i % 512, 0, 60, 1.f));
        // Point i carries the value i % 128 and an offset that never falls, so a lost, swapped or
        // repeated point shows in the checks below. With 1100 points in 512 samples, neighbours
        // often share an offset, which tests the order among equals too.
        for (int i = 0; i < c.points; ++i)
            b.inputParameterChanges().addPoint(thruParamId(c.source, 3), i * 512 / c.points,
                                               (i % 128) / 127.0);
        ASSERT_EQ(rig.process(), kResultOk) << c.what;
        const auto in = inputs();
        ASSERT_EQ(in.size(), c.expected) << c.what;
        // The admitted points are the queue's first ones, in order, and each decodes to its own value.
        std::vector<MidiEvent> points;
        for (const MidiEvent& e : in)
            if (e.kind == MidiEventKind::ControlChange)
                points.push_back(e);
        // The host events are all note-ons, so the controller events are exactly the hidden
        // points, and the full count less hostNotes is the number admitted.
        ASSERT_EQ(points.size(), c.expected - static_cast<size_t>(c.hostNotes)) << c.what;
        for (size_t i = 0; i < points.size(); ++i)
        {
            const int n = static_cast<int>(i);
            EXPECT_EQ(points[i].sampleOffset, n * 512 / c.points) << c.what << " point " << i;
            EXPECT_EQ(points[i].channel, 3) << c.what;
            EXPECT_EQ(points[i].data1, c.source) << c.what;
            EXPECT_EQ(points[i].value, n % 128) << c.what << " point " << i;
        }
    }
}

// Channels run from 0 to 15, so 16 and -1 lie just outside on each side, and the one note that
// arrives uses 15, the highest allowed. It is added last, which shows that a refused event does
// not stop the reading of those behind it.
TEST_F(ProcessorMidi, LegacyControllerDataAndBadChannelEventsNeverReachTheProduct)
{
    static const uint8 bytes[] = {0xF0, 0x7E, 0xF7};
    host::ProcessBlock& b = rig.next(64);
    b.inputEvents().add(host::legacyCcEvent(0, 0, 11, 64));
    b.inputEvents().add(host::dataEvent(1, bytes, sizeof bytes));
    b.inputEvents().add(host::noteOnEvent(2, 16, 60, 1.f));
    b.inputEvents().add(host::noteOnEvent(3, -1, 60, 1.f));
    Event unknown{};
    unknown.type = 99;
    b.inputEvents().add(unknown);
    b.inputEvents().add(host::noteOnEvent(4, 15, 61, 1.f));
    ASSERT_EQ(rig.process(), kResultOk);
    const auto in = inputs();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].data1, 61);
}

TEST_F(ProcessorMidi, OutputEventsAreLimitedToTheBlockAndToMidiRanges)
{
    // An event the product pushes, with its numbers out of range in places, and what the host
    // should get. The fields of pushed are offset, channel, kind, data1 and value.
    struct OutCase
    {
        MidiEvent pushed;
        int32 offset;
        int16 channel;
        int type;
        int value;  // controller value or legacy value
        int value2; // legacy value2 or pitch
    };
    // Offset -5 becomes 0 and 900 becomes 63; channel 20 becomes 15. A seven-bit number stops at
    // 127, and the bend 20000 stops at 16383, which leaves as 127 and 127. Program change and
    // pressure take their number from data1, so the 9 in value does not appear.
    const OutCase cases[] = {
        {{-5, 20, MidiEventKind::ControlChange, 7, 200}, 0, 15, Event::kLegacyMIDICCOutEvent, 127, 0},
        {{900, 3, MidiEventKind::ControlChange, 300, 5}, 63, 3, Event::kLegacyMIDICCOutEvent, 5, 0},
        {{1, 0, MidiEventKind::ProgramChange, 200, 9}, 1, 0, Event::kLegacyMIDICCOutEvent, 127, 0},
        {{2, 0, MidiEventKind::ChannelPressure, 90, 9}, 2, 0, Event::kLegacyMIDICCOutEvent, 90, 0},
        {{3, 0, MidiEventKind::PitchBend, 20000, 9}, 3, 0, Event::kLegacyMIDICCOutEvent, 127, 127},
        {{4, 0, MidiEventKind::NoteOn, 300, 300}, 4, 0, Event::kNoteOnEvent, 127, 127},
    };
    std::vector<MidiEvent> pushed;
    for (const OutCase& c : cases)
        pushed.push_back(c.pushed);
    MidiEvent bad;
    // A kind outside the known ones is dropped whole instead of being limited, as there is no
    // event type it could become.
    bad.kind = static_cast<MidiEventKind>(7);
    pushed.push_back(bad);
    // With the echo off, the output holds the pushed events alone.
    rig.product.echo = false;
    rig.product.setExtraOutput(pushed);
    rig.run(64);
    auto out = rig.outputEvents();
    ASSERT_EQ(out.size(), std::size(cases)) << "a kind of 7 or more is refused";
    std::sort(out.begin(), out.end(),
              [](const Event& a, const Event& b) { return a.sampleOffset < b.sampleOffset; });
    // Cases in the order of their limited offsets 0, 1, 2, 3, 4 and 63: case 1, pushed second,
    // comes out last. No two offsets are equal, so the unstable std::sort still gives one fixed
    // order.
    const int order[] = {0, 2, 3, 4, 5, 1};
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        const OutCase& c = cases[order[k]];
        const Event& e = out[k];
        EXPECT_EQ(e.sampleOffset, c.offset) << k;
        EXPECT_EQ(e.type, c.type) << k;
        if (e.type == Event::kLegacyMIDICCOutEvent)
        {
            EXPECT_EQ(e.midiCCOut.channel, c.channel) << k;
            EXPECT_EQ(e.midiCCOut.value, c.value) << k;
            EXPECT_EQ(e.midiCCOut.value2, c.value2) << k;
        }
        else
        {
            EXPECT_EQ(e.noteOn.pitch, c.value2);
            EXPECT_FLOAT_EQ(e.noteOn.velocity, 1.f);
        }
    }
    EXPECT_EQ(out[1].midiCCOut.controlNumber, kCtrlProgramChange);
    EXPECT_EQ(out[2].midiCCOut.controlNumber, kAfterTouch);
    EXPECT_EQ(out[3].midiCCOut.controlNumber, kPitchBend);
    // Controller number 300 is limited to 127 as well; this is case 1 at offset 63.
    EXPECT_EQ(out[5].midiCCOut.controlNumber, 127);
}

// Every byte the host receives is a field of the event's kind or zero, whatever came before it: a
// controller after notes carries nothing of them.
TEST_F(ProcessorMidi, EveryByteOfAnOutputEventIsAFieldOfItsKindOrZero)
{
    // expect fills in the type and the payload of an event that is already all zero, so what it
    // leaves out has to be zero in the output too.
    struct BytesCase
    {
        MidiEvent pushed;
        void (*expect)(Event&);
    };
    // Notes and controllers alternate so that a short legacy payload follows a longer note
    // payload; anything left in the shared union would show there. The bend 8192 + 5 splits into
    // the low part 5 and the high part 64, as 64 * 128 is 8192.
    const BytesCase cases[] = {
        {{1, 2, MidiEventKind::NoteOn, 60, 100},
         [](Event& e)
         {
             e.type = Event::kNoteOnEvent;
             e.noteOn = {2, 60, 0.f, 100 / 127.f, 0, -1};
         }},
        {{2, 3, MidiEventKind::ControlChange, 7, 99},
         [](Event& e)
         {
             e.type = Event::kLegacyMIDICCOutEvent;
             e.midiCCOut = {7, 3, 99, 0};
         }},
        {{3, 4, MidiEventKind::NoteOff, 61, 5},
         [](Event& e)
         {
             e.type = Event::kNoteOffEvent;
             // The order of the fields differs from the note-on: here the note id comes before the
             // tuning, there it comes last.
             e.noteOff = {4, 61, 5 / 127.f, -1, 0.f};
         }},
        {{4, 5, MidiEventKind::PolyPressure, 62, 127},
         [](Event& e)
         {
             e.type = Event::kPolyPressureEvent;
             e.polyPressure = {5, 62, 1.f, -1};
         }},
        {{5, 6, MidiEventKind::ProgramChange, 12, 0},
         [](Event& e)
         {
             e.type = Event::kLegacyMIDICCOutEvent;
             e.midiCCOut = {kCtrlProgramChange, 6, 12, 0};
         }},
        {{6, 7, MidiEventKind::ChannelPressure, 33, 0},
         [](Event& e)
         {
             e.type = Event::kLegacyMIDICCOutEvent;
             e.midiCCOut = {kAfterTouch, 7, 33, 0};
         }},
        {{7, 8, MidiEventKind::PitchBend, 8192 + 5, 0},
         [](Event& e)
         {
             e.type = Event::kLegacyMIDICCOutEvent;
             e.midiCCOut = {kPitchBend, 8, 5, 64};
         }},
        {{8, 9, MidiEventKind::ControlChange, 1, 2},
         [](Event& e)
         {
             e.type = Event::kLegacyMIDICCOutEvent;
             e.midiCCOut = {1, 9, 2, 0};
         }},
    };
    std::vector<MidiEvent> pushed;
    for (const BytesCase& c : cases)
        pushed.push_back(c.pushed);
    rig.product.echo = false;
    rig.product.setExtraOutput(pushed);
    rig.run(16);
    const auto out = rig.outputEvents();
    ASSERT_EQ(out.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        Event expected;
        // memcmp also reads padding and the unused tail of the union, which an initializer need
        // not clear, so the whole object is set to zero byte by byte.
        std::memset(&expected, 0, sizeof expected);
        expected.sampleOffset = cases[k].pushed.sampleOffset;
        cases[k].expect(expected);
        EXPECT_EQ(std::memcmp(&out[k], &expected, sizeof expected), 0) << "event " << k;
    }
}

// The sort by offset has to be stable. The event at 2 moves to the front, and controllers 1, 3 and
// 4 at offset 5 stay in the order they were pushed.
TEST_F(ProcessorMidi, OutputKeepsThePushOrderAtOneOffset)
{
    const MidiEvent pushed[] = {{5, 0, MidiEventKind::ControlChange, 1, 1},
                                {2, 0, MidiEventKind::ControlChange, 2, 2},
                                {5, 0, MidiEventKind::ControlChange, 3, 3},
                                {5, 0, MidiEventKind::ControlChange, 4, 4}};
    rig.product.echo = false;
    rig.product.setExtraOutput(pushed);
    rig.run(16);
    const auto out = rig.outputEvents();
    ASSERT_EQ(out.size(), 4u);
    const int expected[] = {2, 1, 3, 4};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(out[k].midiCCOut.controlNumber, expected[k]);
}

TEST_F(ProcessorMidi, ABlockWithoutAnOutputListDropsTheOutput)
{
    rig.next(16).inputEvents().add(host::noteOnEvent(1, 0, 60, 1.f));
    rig.block.data().outputEvents = nullptr;
    ASSERT_EQ(rig.process(), kResultOk);
    // The list is attached again before the second block. That block has no input, so an event in
    // its output could only be the echo left over from the first one.
    rig.block.data().outputEvents = &rig.block.outputEvents();
    rig.run(16);
    EXPECT_TRUE(rig.outputEvents().empty()) << "the next block starts with an empty output queue";
}

// The cases share one rig, and the last depends on the one before it: the refused message leaves
// that map's single row live.
TEST_F(ProcessorMidi, MapMessagesInstallRowsForCatchParameters)
{
    struct MapCase
    {
        const char* what;
        std::vector<uint8_t> bytes;
        tresult expected;
        int32 liveRows;
    };
    std::vector<CcMapRow> full;
    // A row takes 8 bytes. 130 rows make 1040 bytes, and cutting them to 1030 leaves 128 whole
    // rows and 6 bytes over. The 12 bytes below are one row and a half. The incomplete rest is
    // ignored, and the message is still accepted.
    for (int i = 0; i < 130; ++i)
        full.push_back(CcMapRow{static_cast<uint32_t>(0x10000 + i), static_cast<uint8_t>(i & 15), 0, 74});
    std::vector<uint8_t> bytes1030 = mapBytes(full);
    bytes1030.resize(1030);
    std::vector<uint8_t> bytes12 = mapBytes({CcMapRow{0x10005, 5, 0, 74}, CcMapRow{0x10006, 6, 0, 75}});
    bytes12.resize(12);
    const MapCase cases[] = {
        {"1030 bytes", bytes1030, kResultOk, 128},
        {"12 bytes", bytes12, kResultOk, 1},
        {"bad rows skipped",
         mapBytes({CcMapRow{0x10000, 16, 0, 1}, CcMapRow{0x10001, 1, 0, 130}, CcMapRow{0x10002, 2, 0, -1},
                   CcMapRow{0x10003, 3, 0, 129}, CcMapRow{0x10003, 4, 0, 7}}),
         kResultOk, 1},
        {"empty rows: no data, refused, the map stays", {}, kResultFalse, 1},
    };
    for (const MapCase& c : cases)
    {
        EXPECT_EQ(rig.sendMap(c.bytes), c.expected) << c.what;
        // A message only leaves the map waiting; it becomes the live one when the next block runs,
        // so the count is read after that.
        rig.run(16);
        EXPECT_EQ(rig.product.eventHub().controllerMap().liveCount(), c.liveRows) << c.what;
    }
}

// The map is sent just before the block that uses it, so a waiting map must be installed before
// that block's points are read. Id 0x10025 follows its first row, channel 5 and controller 74, and
// not the later row with channel 6.
TEST_F(ProcessorMidi, ACatchParameterCarriesItsRowsSourceAndTheFirstDuplicateWins)
{
    ASSERT_EQ(rig.sendMap(mapBytes({CcMapRow{0x10025, 5, 0, 74}, CcMapRow{0x10025, 6, 0, 1},
                                    CcMapRow{0x10026, 6, 0, kSourcePitchBend}})),
              kResultOk);
    host::ProcessBlock& b = rig.next(64);
    b.inputParameterChanges().addPoint(0x10025, 3, 1.0);
    b.inputParameterChanges().addPoint(0x10026, 4, 0.5);
    b.inputParameterChanges().addPoint(0x10027, 5, 0.5); // not in the map: ignored
    ASSERT_EQ(rig.process(), kResultOk);
    const auto in = inputs();
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].kind, MidiEventKind::ControlChange);
    EXPECT_EQ(in[0].channel, 5);
    EXPECT_EQ(in[0].data1, 74);
    EXPECT_EQ(in[0].value, 127);
    EXPECT_EQ(in[1].kind, MidiEventKind::PitchBend);
    EXPECT_EQ(in[1].data1, 8192);
}

// Messages do not queue up. The second replaces the first before a block has taken it, and its row
// is not added to the other two, so exactly one row is live. The exchange then returns to Idle,
// with nothing left waiting.
TEST_F(ProcessorMidi, OfTwoMapMessagesBetweenBlocksOnlyTheSecondIsTaken)
{
    ASSERT_EQ(rig.sendMap(mapBytes({CcMapRow{0x10000, 0, 0, 1}, CcMapRow{0x10001, 1, 0, 1}})), kResultOk);
    ASSERT_EQ(rig.sendMap(mapBytes({CcMapRow{0x10010, 0, 0, 2}})), kResultOk);
    rig.run(16);
    const CcMapExchange& map = rig.product.eventHub().controllerMap();
    ASSERT_EQ(map.liveCount(), 1);
    EXPECT_EQ(map.liveRow(0).paramId, 0x10010u);
    EXPECT_EQ(map.state(), CcMapExchange::Idle);
}

// One map is installed first, so that the final count can tell "kept" from "never set". The
// messages then fail in different ways: no attribute list, a list without the row data, an id that
// is not the map's, and a null pointer.
TEST_F(ProcessorMidi, MapMessagesWithoutRowsAreRefusedAndKeepThePreviousMap)
{
    ASSERT_EQ(rig.sendMap(mapBytes({CcMapRow{0x10000, 0, 0, 1}})), kResultOk);
    rig.run(16);
    // owned() takes over the reference that new created without adding another, so the message is
    // released when the pointer goes out of scope.
    IPtr<IMessage> noAttributes = owned(static_cast<IMessage*>(new host::Message(false)));
    noAttributes->setMessageID("kiv.cc.map");
    EXPECT_EQ(rig.connection->notify(noAttributes), kResultFalse);
    IPtr<IMessage> noRows = owned(static_cast<IMessage*>(new host::Message()));
    noRows->setMessageID("kiv.cc.map");
    // "rows" is present here but holds an integer, so finding the name is not enough; the data
    // itself has to be there.
    noRows->getAttributes()->setInt("rows", 3);
    EXPECT_EQ(rig.connection->notify(noRows), kResultFalse);
    IPtr<IMessage> other = owned(static_cast<IMessage*>(new host::Message()));
    other->setMessageID("kiv.cc.map2");
    EXPECT_EQ(rig.connection->notify(other), kResultFalse) << "another message goes to the SDK";
    EXPECT_EQ(rig.connection->notify(nullptr), kInvalidArgument);
    // A block has to run before the count is read; a map wrongly accepted above would go live only
    // then.
    rig.run(16);
    EXPECT_EQ(rig.product.eventHub().controllerMap().liveCount(), 1);
}

} // namespace
} // namespace kiv::test

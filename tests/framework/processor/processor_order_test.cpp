// The order of the block queues: merged ascending runs against a plain sort by the queues' rule, directly
// and through the frame, and Block values delivered in registry order once per block.
#include "processor_rig.h"

#include "framework/processor/midi_output_queue.h"
#include "framework/processor/midi_queue.h"
#include "framework/processor/param_change_queue.h"
#include "hosting/events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace
{

using namespace kiv;
using namespace kiv::test;

// The queues' rule, written the plain way: (offset, origin, arrival).
bool before(const MidiEvent& a, const MidiEvent& b)
{
    return std::tuple(a.sampleOffset, a.origin, a.arrival) < std::tuple(b.sampleOffset, b.origin, b.arrival);
}

struct Admitted
{
    int32_t offset;
    MidiOrigin origin;
};

// A queue, its scratch and the events as admitted, so a sort can be held against the plain one.
class QueueOrder : public ::testing::Test
{
protected:
    void admit(const std::vector<Admitted>& events)
    {
        for (const Admitted& a : events)
        {
            MidiEvent e;
            e.sampleOffset = a.offset;
            e.kind = MidiEventKind::NoteOn;
            e.data1 = static_cast<uint16_t>(queue->size() % 128); // tells equal events apart
            queue->admit(e, a.origin);
        }
    }
    std::vector<MidiEvent> contents() const
    {
        std::vector<MidiEvent> out;
        for (int32_t i = 0; i < queue->size(); ++i)
            out.push_back((*queue)[i]);
        return out;
    }
    void expectSortedAsPlainSort()
    {
        std::vector<MidiEvent> expected = contents();
        std::sort(expected.begin(), expected.end(), before);
        queue->sort(scratch->data());
        const std::vector<MidiEvent> sorted = contents();
        ASSERT_EQ(sorted.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ(sorted[i].arrival, expected[i].arrival) << "position " << i;
            EXPECT_EQ(sorted[i].sampleOffset, expected[i].sampleOffset) << "position " << i;
            EXPECT_EQ(sorted[i].data1, expected[i].data1) << "position " << i;
        }
    }

    // On the heap: a queue is 26 KB.
    std::unique_ptr<MidiQueue> queue = std::make_unique<MidiQueue>();
    std::unique_ptr<std::vector<uint64_t>> scratch =
        std::make_unique<std::vector<uint64_t>>(MidiQueue::kCapacity);
};

constexpr MidiOrigin P = MidiOrigin::Parameter;
constexpr MidiOrigin H = MidiOrigin::Event;

struct Shape
{
    const char* name;
    std::vector<Admitted> events;
};

// Runs interleaved as a block's sources give them: host events, then one run per parameter queue.
std::vector<Admitted> interleavedRuns(int32_t runs, int32_t perRun)
{
    std::vector<Admitted> out;
    for (int32_t r = 0; r < runs; ++r)
        for (int32_t i = 0; i < perRun; ++i)
            out.push_back({i * runs * 4 + r, r == 0 ? H : P});
    return out;
}

std::vector<Admitted> descending(int32_t n)
{
    std::vector<Admitted> out;
    for (int32_t i = n; i > 0; --i)
        out.push_back({i, i % 3 == 0 ? H : P});
    return out;
}

const Shape kShapes[] = {
    {"empty", {}},
    {"one", {{4, H}}},
    {"in order", {{0, P}, {0, H}, {3, H}, {3, H}, {9, P}}},
    {"host then parameter at one offset", {{5, H}, {5, H}, {5, P}, {5, P}}},
    {"two runs", {{0, H}, {10, H}, {20, H}, {5, P}, {10, P}, {25, P}}},
    {"three runs, the last alone in its pass", {{2, H}, {8, H}, {1, P}, {9, P}, {0, P}, {8, P}}},
    {"five runs as a busy block", interleavedRuns(5, 8)},
    {"nine runs", interleavedRuns(9, 5)},
    {"every event its own run", descending(40)},
    {"negative offsets first", {{3, H}, {-2, H}, {0, P}, {-7, P}}},
    {"equal keys keep arrival", {{1, P}, {1, P}, {0, P}, {1, P}, {1, P}}},
};

TEST_F(QueueOrder, MergedRunsMatchAPlainSort)
{
    for (const Shape& shape : kShapes)
    {
        SCOPED_TRACE(shape.name);
        queue->clear();
        admit(shape.events);
        expectSortedAsPlainSort();
    }
}

TEST_F(QueueOrder, RandomQueuesUpToTheCapacityMatchAPlainSort)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE(round);
        queue->clear();
        const int32_t n = std::uniform_int_distribution<int32_t>(0, MidiQueue::kCapacity)(rng);
        const int32_t spread = std::uniform_int_distribution<int32_t>(1, 600)(rng);
        const bool runsOfSources = round % 2 == 0;
        std::vector<Admitted> events;
        int32_t offset = 0;
        for (int32_t i = 0; i < n; ++i)
        {
            // Half the rounds rise in runs that restart now and then, as queues do; the others are noise.
            if (runsOfSources)
                offset = rng() % 16 == 0 ? 0 : offset + static_cast<int32_t>(rng() % 8);
            else
                offset = static_cast<int32_t>(rng() % static_cast<uint32_t>(spread));
            events.push_back({offset, rng() % 2 == 0 ? P : H});
        }
        admit(events);
        expectSortedAsPlainSort();
    }
}

TEST_F(QueueOrder, ASortedQueueSortsAgainToItself)
{
    admit(interleavedRuns(5, 8));
    queue->sort(scratch->data());
    const std::vector<MidiEvent> once = contents();
    queue->sort(scratch->data());
    const std::vector<MidiEvent> twice = contents();
    ASSERT_EQ(once.size(), twice.size());
    for (size_t i = 0; i < once.size(); ++i)
        EXPECT_EQ(once[i].arrival, twice[i].arrival);
}

// The output queue against a stable sort by offset, for the shapes above and random pushes up to the
// capacity: at one offset the events keep their push order, and each keeps the arrival it was given.
TEST(OutputQueueOrder, PushesInAnyOrderComeOutByOffsetThenPushOrder)
{
    auto queue = std::make_unique<MidiOutputQueue>();
    auto scratch = std::make_unique<MidiOutputSortScratch>();
    std::vector<std::vector<int32_t>> cases;
    for (const Shape& shape : kShapes)
    {
        std::vector<int32_t> offsets;
        for (const Admitted& a : shape.events)
            offsets.push_back(a.offset);
        cases.push_back(offsets);
    }
    std::mt19937 rng(11);
    for (int round = 0; round < 100; ++round)
    {
        std::vector<int32_t> offsets(
            std::uniform_int_distribution<size_t>(0, MidiOutputQueue::kCapacity)(rng));
        for (int32_t& offset : offsets)
            offset = static_cast<int32_t>(rng() % 300) - (round % 4 == 0 ? 100 : 0);
        cases.push_back(offsets);
    }
    for (size_t c = 0; c < cases.size(); ++c)
    {
        SCOPED_TRACE(c);
        queue->clear();
        std::vector<MidiEvent> pushed;
        for (int32_t offset : cases[c])
        {
            MidiEvent e;
            e.sampleOffset = offset;
            e.kind = MidiEventKind::NoteOff;                // admitted into the places kept for note ends too
            e.data1 = static_cast<uint16_t>(pushed.size()); // tells equal offsets apart
            e.arrival = 999;
            e.origin = MidiOrigin::Parameter;
            ASSERT_TRUE(queue->admit(e)) << "room for " << pushed.size();
            pushed.push_back(e);
        }
        std::vector<MidiEvent> expected = pushed;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const MidiEvent& a, const MidiEvent& b)
                         { return a.sampleOffset < b.sampleOffset; });
        queue->sort(*scratch);
        ASSERT_EQ(queue->size(), static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < queue->size(); ++i)
        {
            const MidiEvent& got = (*queue)[i];
            EXPECT_EQ(got.sampleOffset, expected[static_cast<size_t>(i)].sampleOffset) << "position " << i;
            EXPECT_EQ(got.data1, expected[static_cast<size_t>(i)].data1) << "position " << i;
            EXPECT_EQ(got.arrival, got.data1) << "the arrival is the push's place";
            EXPECT_EQ(got.origin, MidiOrigin::Event);
        }
    }
}

TEST(ChangeOrder, ChangesPushedInAnyOrderComeOutByOffsetThenArrival)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> offsets;
    };
    const Case cases[] = {
        {"in order", {0, 0, 4, 9, 9}},
        {"out of order", {9, 2, 4, 2, 0}},
        {"in order, then a fall", {1, 2, 3, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto changes = std::make_unique<ParamChangeQueue>();
        for (size_t i = 0; i < c.offsets.size(); ++i)
            changes->push(c.offsets[i], static_cast<ParamID>(i), 0.0, ParamDelivery::Sample);
        changes->sortByOffsetArrival();
        std::vector<std::pair<int32_t, ParamID>> expected;
        for (size_t i = 0; i < c.offsets.size(); ++i)
            expected.emplace_back(c.offsets[i], static_cast<ParamID>(i)); // id = arrival
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(changes->size(), static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < changes->size(); ++i)
        {
            EXPECT_EQ((*changes)[i].sampleOffset, expected[static_cast<size_t>(i)].first);
            EXPECT_EQ((*changes)[i].id, expected[static_cast<size_t>(i)].second);
        }
    }
}

// Through the frame: several pass-through queues and host notes, interleaved, reach the product in the
// queues' order, and the product's pushes leave in offset order whatever order it pushed them in.
TEST(FrameOrder, InterleavedQueuesAndNotesReachTheProductInOrder)
{
    ProcessorRig rig;
    rig.start();
    rig.product.echo = false;
    host::ProcessBlock& b = rig.next(256);
    for (int16 i = 0; i < 8; ++i)
        b.inputEvents().add(host::noteOnEvent(i * 32, 0, static_cast<int16>(60 + i), 1.f));
    const ParamID sources[] = {thruParamId(1, 0), thruParamId(7, 3), thruParamId(11, 0)};
    for (int32 q = 0; q < 3; ++q)
        for (int32 i = 0; i < 6; ++i)
            b.inputParameterChanges().addPoint(sources[q], i * 40 + q * 8, i / 127.0);
    ASSERT_EQ(rig.process(), kResultOk);

    int32 lastOffset = -1;
    uint8_t lastOrigin = 0;
    int32 events = 0;
    for (const Record& r : rig.product.recorder.of(Record::Event))
    {
        const auto origin = r.event.kind == MidiEventKind::NoteOn ? 1 : 0;
        EXPECT_TRUE(r.event.sampleOffset > lastOffset ||
                    (r.event.sampleOffset == lastOffset && origin >= lastOrigin))
            << "event " << events << " at " << r.event.sampleOffset;
        lastOffset = r.event.sampleOffset;
        lastOrigin = static_cast<uint8_t>(origin);
        ++events;
    }
    EXPECT_EQ(events, 8 + 18);
}

TEST(FrameOrder, OutputPushedOutOfOrderLeavesByOffsetThenPushOrder)
{
    ProcessorRig rig;
    rig.start();
    rig.product.echo = false;
    std::vector<MidiEvent> pushed;
    const int32 offsets[] = {30, 10, 30, 0, 10, 63};
    for (size_t i = 0; i < std::size(offsets); ++i)
    {
        MidiEvent e;
        e.sampleOffset = offsets[i];
        e.kind = MidiEventKind::ControlChange;
        e.data1 = static_cast<uint16_t>(i);
        e.value = 1;
        pushed.push_back(e);
    }
    rig.product.setExtraOutput(pushed);
    rig.run(64);
    const std::vector<Event> out = rig.outputEvents();
    const int32 expectedOffsets[] = {0, 10, 10, 30, 30, 63};
    const int expectedControllers[] = {3, 1, 4, 0, 2, 5};
    ASSERT_EQ(out.size(), std::size(expectedOffsets));
    for (size_t i = 0; i < out.size(); ++i)
    {
        EXPECT_EQ(out[i].sampleOffset, expectedOffsets[i]);
        EXPECT_EQ(out[i].midiCCOut.controlNumber, expectedControllers[i]);
    }
}

// Two Block parameters whose queues come in the opposite order: delivered once each, in registry order;
// nothing of them is left for the next block, and an earlier offset than the last block's counts again.
TEST(FrameOrder, BlockValuesArriveInRegistryOrderOncePerBlock)
{
    static const ParamSpec table[] = {
        {301, u"First", 5, u"", 0, ParamKind::Continuous, 0.0, 1.0, 0.0, 0.5, ParamDelivery::Block, 0},
        {302, u"Other", 5, u"", 0, ParamKind::Continuous, 0.0, 1.0, 0.0, 0.5, ParamDelivery::Sample, 0},
        {303, u"Second", 6, u"", 0, ParamKind::Continuous, 0.0, 1.0, 0.0, 0.5, ParamDelivery::Block, 0},
    };
    TestProduct::Options options;
    options.table = table;
    options.tableSize = 3;
    ProcessorRig rig(new TestProduct(options));
    rig.start();
    host::ProcessBlock& b = rig.next(64);
    b.inputParameterChanges().addPoint(303, 4, 0.3);
    b.inputParameterChanges().addPoint(301, 9, 0.1);
    b.inputParameterChanges().addPoint(301, 2, 0.9);
    // Runs the prepared block and answers the (id, value) of every onParam in it.
    auto deliveredParams = [&rig]()
    {
        rig.product.recorder.clear();
        rig.process();
        std::vector<std::pair<ParamID, double>> out;
        for (const Record& r : rig.product.recorder.of(Record::Param))
            out.emplace_back(r.id, r.value);
        return out;
    };
    using Delivered = std::vector<std::pair<ParamID, double>>;
    EXPECT_EQ(deliveredParams(), (Delivered{{301, 0.1}, {303, 0.3}}));
    rig.next(64);
    EXPECT_EQ(deliveredParams(), Delivered{});
    rig.next(64).inputParameterChanges().addPoint(301, 1, 0.4);
    EXPECT_EQ(deliveredParams(), (Delivered{{301, 0.4}}));
}

} // namespace

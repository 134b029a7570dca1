// The host's parameter queues: order as given, bounds, capacity, queue reuse.
#include "hosting/param_changes.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiv::host
{
namespace
{

using Steinberg::kResultFalse;
using Steinberg::kResultOk;

// Pins down the rules of the parameter change containers. A queue keeps its points as given, a
// change list keeps one queue per parameter in order of first use, and both have a fixed capacity.
// Adding a point to the list finds or opens the parameter's queue and then appends, so it can fail
// for want of a queue or of room in one.
TEST(HostParamValueQueue, KeepsPointsInTheOrderGiven)
{
    ParamValueQueue queue(7);
    // The offsets run 10, 5, 10, out of order and repeated, so any sorting or merging by offset
    // would show.
    const ParamValueQueue::Point given[] = {{10, 0.1}, {5, 0.2}, {10, 0.3}};
    for (int32 i = 0; i < 3; ++i)
    {
        int32 index = -1;
        ASSERT_EQ(kResultOk, queue.addPoint(given[i].sampleOffset, given[i].value, index));
        EXPECT_EQ(i, index);
    }
    ASSERT_EQ(3, queue.getPointCount());
    for (int32 i = 0; i < 3; ++i)
    {
        int32 offset = -1;
        ParamValue value = -1;
        ASSERT_EQ(kResultOk, queue.getPoint(i, offset, value));
        EXPECT_EQ(given[i].sampleOffset, offset);
        EXPECT_EQ(given[i].value, value);
    }
    EXPECT_EQ(7u, queue.getParameterId());
}

TEST(HostParamValueQueue, BadIndexAnswersFalseAndLeavesOutputs)
{
    ParamValueQueue queue(1);
    int32 index = 0;
    queue.addPoint(3, 0.5, index);
    // With one point stored, 0 is the only valid index. 1 is the first past the end, and the two
    // int32 extremes catch a check that tests one side only.
    for (int32 bad : {-1, 1, std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min()})
    {
        // Neither value matches the stored point (3, 0.5), so a refused read that wrote to its
        // outputs would be noticed.
        int32 offset = 99;
        ParamValue value = 0.25;
        EXPECT_EQ(kResultFalse, queue.getPoint(bad, offset, value)) << bad;
        EXPECT_EQ(99, offset);
        EXPECT_EQ(0.25, value);
    }
    // The same bad index makes at throw, where getPoint answers with a code.
    EXPECT_THROW(queue.at(1), std::out_of_range);
}

TEST(HostParamValueQueue, FullQueueRefusesWithoutGrowing)
{
    ParamValueQueue queue(1, 2);
    int32 index = 0;
    EXPECT_EQ(kResultOk, queue.addPoint(0, 0.0, index));
    EXPECT_EQ(kResultOk, queue.addPoint(1, 0.1, index));
    // No valid index is negative, so finding -5 again shows that a refused add leaves the output
    // alone; callers must check the answer before using the index.
    index = -5;
    EXPECT_EQ(kResultFalse, queue.addPoint(2, 0.2, index));
    EXPECT_EQ(-5, index);
    EXPECT_EQ(2, queue.getPointCount());
}

TEST(HostParameterChanges, OneQueuePerParameterInFirstUseOrder)
{
    ParameterChanges changes(4, 8);
    ASSERT_EQ(kResultOk, changes.addPoint(101, 0, 0.5));
    ASSERT_EQ(kResultOk, changes.addPoint(100, 3, 0.1));
    // Parameter 101 already has a queue, so this point joins it at position 1 and the count of
    // queues stays at 2.
    ASSERT_EQ(kResultOk, changes.addPoint(101, 9, 0.7));
    ASSERT_EQ(2, changes.getParameterCount());
    EXPECT_EQ(101u, changes.getParameterData(0)->getParameterId());
    EXPECT_EQ(100u, changes.getParameterData(1)->getParameterId());
    EXPECT_EQ(nullptr, changes.getParameterData(2));
    EXPECT_EQ(nullptr, changes.getParameterData(-1));
    ASSERT_EQ(2u, changes.pointsOf(101).size());
    EXPECT_EQ(9, changes.pointsOf(101)[1].sampleOffset);

    // The plug-in's own route, as for output changes: the same parameter gives the same queue.
    int32 index = -1;
    // Parameter 100 was the second one used, hence index 1; asking for it again opens no new
    // queue.
    auto* again = changes.addParameterData(100, index);
    EXPECT_EQ(1, index);
    EXPECT_EQ(changes.getParameterData(1), again);
}

TEST(HostParameterChanges, RunsOutOfQueuesAndPointsCleanly)
{
    // Two queues of one point each, so both limits are met within four adds.
    ParameterChanges changes(2, 1);
    EXPECT_EQ(kResultOk, changes.addPoint(1, 0, 0.0));
    EXPECT_EQ(kResultFalse, changes.addPoint(1, 1, 0.0)); // the queue is full
    EXPECT_EQ(kResultOk, changes.addPoint(2, 0, 0.0));
    EXPECT_EQ(kResultFalse, changes.addPoint(3, 0, 0.0)); // no queue left
    int32 index = -1;
    // This route reports the same shortage with a null pointer, which a caller has to check before
    // adding points.
    EXPECT_EQ(nullptr, changes.addParameterData(3, index));
    EXPECT_EQ(2, changes.getParameterCount());
}

TEST(HostParameterChanges, ClearGivesQueuesBackEmpty)
{
    // With a single queue, parameter 6 can be added only if clear has freed the one parameter 5
    // held. Its count of 1 afterwards shows that the two old points went with it.
    ParameterChanges changes(1, 4);
    changes.addPoint(5, 0, 0.3);
    changes.addPoint(5, 1, 0.4);
    changes.clear();
    EXPECT_EQ(0, changes.getParameterCount());
    EXPECT_EQ(nullptr, changes.find(5));
    ASSERT_EQ(kResultOk, changes.addPoint(6, 2, 0.9));
    ASSERT_EQ(1, changes.getParameterData(0)->getPointCount());
    EXPECT_EQ(6u, changes.getParameterData(0)->getParameterId());
}

} // namespace
} // namespace kiv::host

// The deliberately broken inputs: they lie and fail exactly as told, and nothing more.
#include "faulty_inputs.h"
#include "hosting/events.h"
#include "hosting/param_changes.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiv::host
{
namespace
{

using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::Vst::Event;

// Checks the fault-injecting parameter queue, change list and event list directly, with no plug-in
// in between. A case loads real content, sets a false count or a failing index, and then reads
// back, which shows that the claimed count and the readable content are independent. Adding
// through the plug-in's interface is refused unless the case has allowed it.
TEST(HostFaultyParamValueQueue, ClaimsAndFailsAsTold)
{
    FaultyParamValueQueue queue(0x200B0);
    queue.addRealPoint(4, 0.5);
    queue.addRealPoint(8, 0.75);
    EXPECT_EQ(2, queue.getPointCount());
    queue.failPoint(0);
    // The loop ends on the largest int32, so the reads below run under a claim of 2147483647 while
    // two points exist.
    for (int32 claim : {-3, 0, 5000, std::numeric_limits<int32>::max()})
    {
        queue.claimPointCount(claim);
        EXPECT_EQ(claim, queue.getPointCount());
    }
    int32 offset = -1;
    double value = -1;
    EXPECT_EQ(kResultFalse, queue.getPoint(0, offset, value)); // told to fail
    EXPECT_EQ(kResultOk, queue.getPoint(1, offset, value));
    EXPECT_EQ(8, offset);
    EXPECT_EQ(kResultFalse, queue.getPoint(2, offset, value)); // claimed but not there
    // Refused reads count too: the calls for index 0, 1 and 2 make 3.
    EXPECT_EQ(3, queue.getPointCalls());
    int32 index = 0;
    EXPECT_EQ(kResultFalse, queue.addPoint(0, 0.0, index));
    EXPECT_EQ(0x200B0u, queue.getParameterId());
}

TEST(HostFaultyParameterChanges, HoldsNullAndRepeatedQueues)
{
    ParamValueQueue first(100);
    FaultyParameterChanges changes;
    changes.addQueue(&first);
    changes.addQueue(nullptr);
    changes.addQueue(&first);
    EXPECT_EQ(3, changes.getParameterCount());
    EXPECT_EQ(&first, changes.getParameterData(0));
    EXPECT_EQ(nullptr, changes.getParameterData(1));
    EXPECT_EQ(&first, changes.getParameterData(2));
    changes.claimParameterCount(1 << 20);
    EXPECT_EQ(1 << 20, changes.getParameterCount());
    // Index 5000 lies inside the claim of 1048576 but past the three held entries, so it has to
    // yield null.
    EXPECT_EQ(nullptr, changes.getParameterData(5000));
    int32 index = 0;
    EXPECT_EQ(nullptr, changes.addParameterData(7, index));
}

TEST(HostFaultyEventList, FailsReadsAndRefusesAdds)
{
    FaultyEventList list;
    list.addRealEvent(noteOnEvent(0, 0, 60, 1.f));
    list.addRealEvent(noteOffEvent(5, 0, 60));
    list.failEvent(1);
    list.claimEventCount(4);
    EXPECT_EQ(4, list.getEventCount());
    Event e{};
    EXPECT_EQ(kResultOk, list.getEvent(0, e));
    EXPECT_EQ(kResultFalse, list.getEvent(1, e));
    EXPECT_EQ(kResultFalse, list.getEvent(3, e));

    list.acceptAdds(1);
    Event out = noteOnEvent(1, 0, 61, 1.f);
    EXPECT_EQ(kResultOk, list.addEvent(out));
    // The allowance of one went to the first add, so this one is counted as refused and not
    // stored.
    EXPECT_EQ(kResultFalse, list.addEvent(out));
    EXPECT_EQ(1u, list.added().size());
    EXPECT_EQ(1, list.refusedAdds());
}

} // namespace
} // namespace kiv::host

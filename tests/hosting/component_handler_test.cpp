// The recording component handler: order of calls, and a host that re-enters during restartComponent.
#include "hosting/component_handler.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

using namespace Steinberg::Vst;

// Checks the recording component handler that stands in for a host: it keeps each call with its
// arguments, gives the answer it was told to give, and runs a hook inside restartComponent. The
// hook may call the handler again or throw, and the tests cover both.
TEST(HostComponentHandler, RecordsEveryCallInOrder)
{
    RecordingComponentHandler handler;
    handler.beginEdit(100);
    handler.performEdit(100, 0.25);
    handler.endEdit(100);
    handler.restartComponent(kMidiCCAssignmentChanged);
    handler.setDirty(true);
    const std::vector<HandlerCall> expected = {
        {HandlerCallKind::BeginEdit, 100, 0, 0},
        {HandlerCallKind::PerformEdit, 100, 0.25, 0},
        {HandlerCallKind::EndEdit, 100, 0, 0},
        {HandlerCallKind::RestartComponent, 0, 0, kMidiCCAssignmentChanged},
        {HandlerCallKind::SetDirty, 0, 0, 1},
    };
    EXPECT_EQ(expected, handler.calls());
    EXPECT_EQ(1, handler.count(HandlerCallKind::PerformEdit));
    ASSERT_EQ(1u, handler.callsOf(HandlerCallKind::RestartComponent).size());
    handler.clear();
    EXPECT_TRUE(handler.calls().empty());
}

TEST(HostComponentHandler, HookRunsInsideRestartAndMayReenter)
{
    RecordingComponentHandler handler;
    int depth = 0;
    handler.onRestart = [&](Steinberg::int32)
    {
        // The first call runs the hook at depth 1, which calls again for depth 2 and once more for
        // depth 3, where it stops: three records from one outer call.
        if (++depth < 3)
            handler.restartComponent(kParamValuesChanged);
    };
    handler.restartComponent(kMidiCCAssignmentChanged);
    ASSERT_EQ(3, handler.count(HandlerCallKind::RestartComponent));
    // The outer call comes first, so it must be recorded before its hook runs.
    EXPECT_EQ(kMidiCCAssignmentChanged, handler.calls()[0].flags);
    EXPECT_EQ(kParamValuesChanged, handler.calls()[2].flags);
}

TEST(HostComponentHandler, AnswersAsTold)
{
    RecordingComponentHandler handler;
    handler.answer = Steinberg::kResultFalse;
    EXPECT_EQ(Steinberg::kResultFalse, handler.performEdit(1, 0.5));
    // The hook's exception must not leave restartComponent. It becomes kInternalError, even though
    // the set answer is kResultOk.
    handler.onRestart = [](Steinberg::int32) { throw 1; };
    handler.answer = Steinberg::kResultOk;
    EXPECT_EQ(Steinberg::kInternalError, handler.restartComponent(0));
}

} // namespace
} // namespace kiv::host

// The test host's run loop: registrations, readable descriptors, timer deadlines and changes made from
// callbacks.
#include "hosting/run_loop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <functional>

using namespace Steinberg;
using kiv::x11host::RunLoop;

namespace
{

template <typename Interface> class Handler : public Interface
{
public:
    tresult PLUGIN_API queryInterface(const TUID, void**) override { return kNoInterface; }
    uint32 PLUGIN_API addRef() override { return ++refs; }
    uint32 PLUGIN_API release() override { return --refs; }
    std::atomic<int32_t> refs{0};
};

class TimerHandler : public Handler<Linux::ITimerHandler>
{
public:
    void PLUGIN_API onTimer() override
    {
        ++calls;
        if (action)
            action();
    }
    int calls = 0;
    std::function<void()> action;
};

class EventHandler : public Handler<Linux::IEventHandler>
{
public:
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor fd) override
    {
        char buffer[16];
        [[maybe_unused]] auto n = ::read(fd, buffer, sizeof(buffer));
        ++calls;
        if (action)
            action();
    }
    int calls = 0;
    std::function<void()> action;
};

struct Pipe
{
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void signal() { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    int fds[2];
};

TEST(RunLoopTest, RegistrationsAreCountedAndHoldAReference)
{
    RunLoop loop;
    TimerHandler timer;
    EventHandler events;
    Pipe pipe;
    EXPECT_EQ(loop.registerTimer(&timer, 10), kResultOk);
    EXPECT_EQ(loop.registerEventHandler(&events, pipe.fds[0]), kResultOk);
    EXPECT_EQ(loop.timerCount(), 1u);
    EXPECT_EQ(loop.eventHandlerCount(), 1u);
    EXPECT_TRUE(loop.hasEventHandlerFor(pipe.fds[0]));
    EXPECT_EQ(loop.timerInterval(&timer), 10);
    EXPECT_EQ(timer.refs, 1);
    EXPECT_EQ(events.refs, 1);
    EXPECT_EQ(loop.unregisterTimer(&timer), kResultOk);
    EXPECT_EQ(loop.unregisterEventHandler(&events), kResultOk);
    EXPECT_EQ(timer.refs, 0);
    EXPECT_EQ(events.refs, 0);
    EXPECT_EQ(loop.timerCount(), 0u);
    EXPECT_EQ(loop.eventHandlerCount(), 0u);
}

TEST(RunLoopTest, RefusesWhatAHostWouldRefuse)
{
    RunLoop loop;
    TimerHandler timer;
    EventHandler events;
    EXPECT_EQ(loop.registerTimer(nullptr, 10), kInvalidArgument);
    EXPECT_EQ(loop.registerTimer(&timer, 0), kInvalidArgument);
    EXPECT_EQ(loop.registerEventHandler(nullptr, 0), kInvalidArgument);
    EXPECT_EQ(loop.registerEventHandler(&events, -1), kInvalidArgument);
    EXPECT_EQ(loop.unregisterTimer(&timer), kResultFalse);
    EXPECT_EQ(loop.unregisterEventHandler(&events), kResultFalse);
    EXPECT_EQ(loop.registerTimer(&timer, 5), kResultOk);
    EXPECT_EQ(loop.registerTimer(&timer, 5), kInvalidArgument) << "one registration per handler";
    loop.unregisterTimer(&timer);
}

TEST(RunLoopTest, ReadableDescriptorCallsItsHandler)
{
    RunLoop loop;
    EventHandler events;
    Pipe pipe;
    loop.registerEventHandler(&events, pipe.fds[0]);
    EXPECT_EQ(loop.step(), 0);
    pipe.signal();
    EXPECT_EQ(loop.step(std::chrono::milliseconds(1000)), 1);
    EXPECT_EQ(events.calls, 1);
    loop.unregisterEventHandler(&events);
}

TEST(RunLoopTest, TimersFireRepeatedlyUntilUnregistered)
{
    RunLoop loop;
    TimerHandler timer;
    loop.registerTimer(&timer, 1);
    EXPECT_TRUE(loop.runUntil([&] { return timer.calls >= 3; }));
    loop.unregisterTimer(&timer);
    const int calls = timer.calls;
    loop.runFor(std::chrono::milliseconds(5));
    EXPECT_EQ(timer.calls, calls);
}

TEST(RunLoopTest, HandlersMayUnregisterThemselvesAndOthersWhileCalled)
{
    RunLoop loop;
    TimerHandler first, second;
    first.action = [&]
    {
        loop.unregisterTimer(&first);
        loop.unregisterTimer(&second);
    };
    loop.registerTimer(&first, 1);
    loop.registerTimer(&second, 1);
    EXPECT_TRUE(loop.runUntil([&] { return first.calls > 0; }));
    loop.runFor(std::chrono::milliseconds(5));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0) << "an unregistered handler was still called in the same turn";
    EXPECT_EQ(first.refs, 0);
    EXPECT_EQ(second.refs, 0);

    EventHandler events;
    Pipe pipe;
    events.action = [&] { loop.unregisterEventHandler(&events); };
    loop.registerEventHandler(&events, pipe.fds[0]);
    pipe.signal();
    loop.step(std::chrono::milliseconds(1000));
    EXPECT_EQ(events.calls, 1);
    EXPECT_EQ(loop.eventHandlerCount(), 0u);
}

TEST(RunLoopTest, TimerRegisteredFromACallbackRunsInALaterTurn)
{
    RunLoop loop;
    TimerHandler first, second;
    first.action = [&]
    {
        loop.unregisterTimer(&first);
        loop.registerTimer(&second, 1);
    };
    loop.registerTimer(&first, 1);
    EXPECT_TRUE(loop.runUntil([&] { return second.calls > 0; }));
    loop.unregisterTimer(&second);
}

} // namespace

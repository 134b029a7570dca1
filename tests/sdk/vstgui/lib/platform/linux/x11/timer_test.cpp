// A frame's timers on the host's Linux run loop: registration with their periods, new periods, removal, and
// two hosts' loops apart.
#include "hosting/run_loop.h"
#include "timer_counter.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/linux/x11/run_loop_timer_scheduler.h"
#include "vstgui/lib/platform/timer_scheduler.h"
#include "vstgui/lib/testing/manual_timers.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace
{

using VSTGUI::Test::Counter;

// A frame's timers on the host's run loop, without a window.
class RunLoopTimerTest : public ::testing::Test
{
protected:
    kiv::x11host::RunLoop loop;
};

TEST_F(RunLoopTimerTest, RunningTimersAreRegisteredWithTheirPeriod)
{
    X11::RunLoopTimerScheduler scheduler(&loop);
    TimerSchedulerScope scope(&scheduler);
    Counter counter;
    auto a = counter.make(33);
    auto b = counter.make(5);
    EXPECT_EQ(loop.timerCount(), 2u);
    EXPECT_EQ(scheduler.count(), 2u);
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u);
    a->stop();
    EXPECT_EQ(loop.timerCount(), 1u);
    EXPECT_TRUE(loop.runUntil([&] { return counter.fired >= 3; }));
    b->stop();
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(RunLoopTimerTest, NewPeriodKeepsTheTimerOnItsLoop)
{
    X11::RunLoopTimerScheduler scheduler(&loop);
    Counter counter;
    SharedPointer<CVSTGUITimer> timer;
    {
        TimerSchedulerScope scope(&scheduler);
        timer = counter.make(1000);
    }
    EXPECT_TRUE(timer->setFireTime(2));
    EXPECT_EQ(loop.timerCount(), 1u);
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u);
    EXPECT_TRUE(loop.runUntil([&] { return counter.fired >= 2; }));
    timer->stop();
}

TEST_F(RunLoopTimerTest, RemoveAllUnregistersEveryTimerAndStopsThem)
{
    Counter counter;
    SharedPointer<CVSTGUITimer> a, b;
    {
        X11::RunLoopTimerScheduler scheduler(&loop);
        TimerSchedulerScope scope(&scheduler);
        a = counter.make(10);
        b = counter.make(20);
        EXPECT_EQ(loop.timerCount(), 2u);
        EXPECT_GT(loop.referenceCount(), 0);
        scheduler.removeAll();
        EXPECT_EQ(loop.timerCount(), 0u);
        EXPECT_FALSE(a->isRunning());
        EXPECT_FALSE(b->isRunning());
    }
    EXPECT_EQ(loop.referenceCount(), 0) << "the run loop is released with its frame";
    // Restarted later, they run where the thread's current loop is now: the manual one.
    EXPECT_TRUE(a->start());
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 1u);
    a->stop();
}

TEST_F(RunLoopTimerTest, TimerStartedInACallbackJoinsTheSameLoop)
{
    X11::RunLoopTimerScheduler scheduler(&loop);
    Counter inner;
    SharedPointer<CVSTGUITimer> started;
    SharedPointer<CVSTGUITimer> outer;
    {
        TimerSchedulerScope scope(&scheduler);
        outer = makeOwned<CVSTGUITimer>(
            [&](CVSTGUITimer* self)
            {
                self->stop();
                started = inner.make(1);
            },
            1);
    }
    EXPECT_TRUE(loop.runUntil([&] { return inner.fired > 0; }));
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u);
    started->stop();
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(RunLoopTimerTest, OneShotDroppingItselfOnTheRunLoop)
{
    X11::RunLoopTimerScheduler scheduler(&loop);
    TimerSchedulerScope scope(&scheduler);
    VSTGUI::Test::SelfDroppingOneShot oneShot;
    oneShot.start(1);
    EXPECT_TRUE(loop.runUntil([&] { return !oneShot.holder; }));
    loop.runFor(std::chrono::milliseconds(5));
    EXPECT_EQ(oneShot.fired, 1);
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(RunLoopTimerTest, TwoFramesOnTwoLoopsNeverMix)
{
    kiv::x11host::RunLoop otherLoop;
    X11::RunLoopTimerScheduler first(&loop);
    X11::RunLoopTimerScheduler second(&otherLoop);
    Counter a, b;
    SharedPointer<CVSTGUITimer> ta, tb;
    {
        TimerSchedulerScope scope(&first);
        ta = a.make(1);
    }
    {
        TimerSchedulerScope scope(&second);
        tb = b.make(1);
    }
    EXPECT_EQ(loop.timerCount(), 1u);
    EXPECT_EQ(otherLoop.timerCount(), 1u);
    // Both are due at once: b would fire in the turn that fires a if the loops mixed.
    EXPECT_TRUE(loop.runUntil([&] { return a.fired > 0; }));
    loop.runFor(std::chrono::milliseconds(10));
    EXPECT_EQ(b.fired, 0) << "stepping one host's loop ran another host's timer";
    first.removeAll();
    second.removeAll();
}

} // namespace

// Timers on the manual loop: starting, stopping, periods, the platform factory's timers, and which loop a
// timer joins.
#include "timer_counter.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/lib/platform/timer_scheduler.h"
#include "vstgui/lib/testing/manual_timers.h"
#include "vstgui/vstgui_init.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VSTGUI;

namespace
{

using VSTGUI::Test::Counter;

// The manual loop is shared by the tests of this program, so each test has to leave it empty: a
// running timer must be stopped or released before the test ends.
class ManualTimerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The test body's local variables are already destroyed here, so only a timer that
        // outlived them can still be counted.
        EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u) << "a timer was left on the manual loop";
    }
};

TEST_F(ManualTimerTest, FiresOncePerPeriodThatPasses)
{
    struct Case
    {
        uint32_t period;
        uint32_t advance;
        int expected;
    };
    // Period 33 with an advance of 100 fires at 33, 66 and 99, so three times in one call; an
    // advance of 32 falls one short. A period of 0 acts like 1 and gives five firings in 5 ms.
    const Case cases[] = {{33, 32, 0}, {33, 33, 1}, {33, 100, 3}, {1, 10, 10}, {1000, 999, 0}, {0, 5, 5}};
    for (const auto& c : cases)
    {
        Counter counter;
        auto timer = counter.make(c.period);
        VSTGUI::Test::advanceTimers(c.advance);
        EXPECT_EQ(counter.fired, c.expected) << "period " << c.period << ", advance " << c.advance;
        timer->stop();
    }
}

TEST_F(ManualTimerTest, StepsAddUpAcrossCalls)
{
    Counter counter;
    auto timer = counter.make(33);
    // The firings at 33, 66 and 99 fall inside the fourth, seventh and tenth step. If each call
    // counted from zero, no step of 10 would ever reach 33.
    for (int i = 0; i < 10; ++i)
        VSTGUI::Test::advanceTimers(10);
    EXPECT_EQ(counter.fired, 3);
    timer->stop();
}

TEST_F(ManualTimerTest, StartStopAndRunningState)
{
    Counter counter;
    // With false the timer is made but not started, so the 50 ms that follow must not count
    // towards its first period.
    auto timer = counter.make(10, false);
    EXPECT_FALSE(timer->isRunning());
    VSTGUI::Test::advanceTimers(50);
    EXPECT_EQ(counter.fired, 0);
    EXPECT_TRUE(timer->start());
    EXPECT_FALSE(timer->start()) << "a running timer does not start twice";
    EXPECT_TRUE(timer->isRunning());
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 1u);
    // Counted from the start at 50, the firings come at 10 and 20 ms.
    VSTGUI::Test::advanceTimers(20);
    EXPECT_EQ(counter.fired, 2);
    EXPECT_TRUE(timer->stop());
    // stop() returns true only when it ended a run, so the second call gives false.
    EXPECT_FALSE(timer->stop());
    EXPECT_FALSE(timer->isRunning());
    VSTGUI::Test::advanceTimers(50);
    EXPECT_EQ(counter.fired, 2);
}

TEST_F(ManualTimerTest, SetFireTimeRestartsWithTheNewPeriod)
{
    Counter counter;
    auto timer = counter.make(100);
    VSTGUI::Test::advanceTimers(50);
    // The 50 ms already waited are dropped and the new period counts from here: the next 30 ms
    // fire at 10, 20 and 30.
    EXPECT_TRUE(timer->setFireTime(10));
    EXPECT_EQ(timer->getFireTime(), 10u);
    EXPECT_TRUE(timer->isRunning());
    VSTGUI::Test::advanceTimers(30);
    EXPECT_EQ(counter.fired, 3);
    timer->stop();
    // A stopped timer keeps the new period for its next start.
    EXPECT_TRUE(timer->setFireTime(5));
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(ManualTimerTest, TimersFireInTimeOrder)
{
    std::vector<int> order;
    auto a = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { order.push_back(1); }, 30);
    auto b = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { order.push_back(2); }, 20);
    // The first timer is due at 30 and 60, the second at 20, 40 and 60. One large advance must
    // interleave them by due time, not run one timer to its end and then the other; only 60 is a
    // tie.
    VSTGUI::Test::advanceTimers(60);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1, 2})) << "ties go to the timer that started first";
    a->stop();
    b->stop();
}

TEST_F(ManualTimerTest, OneShotThatStopsAndDropsItselfInItsCallback)
{
    VSTGUI::Test::SelfDroppingOneShot oneShot;
    oneShot.start(1);
    // With a period of 1, a timer that went on running would fire ten times in this advance.
    VSTGUI::Test::advanceTimers(10);
    EXPECT_EQ(oneShot.fired, 1);
    EXPECT_FALSE(oneShot.holder);
}

TEST_F(ManualTimerTest, CallbackStoppingAnotherTimerThatIsAlsoDue)
{
    int secondFired = 0;
    SharedPointer<CVSTGUITimer> second;
    // The lambda captures the variable, so it sees the timer assigned on the next line. Clearing
    // it drops the only reference while that timer is due at the same 10 ms, so the loop must not
    // go on to call it.
    auto first = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { second = nullptr; }, 10);
    second = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++secondFired; }, 10);
    VSTGUI::Test::advanceTimers(10);
    EXPECT_EQ(secondFired, 0);
    first->stop();
}

TEST_F(ManualTimerTest, ReleasingARunningTimerTakesItOffTheLoop)
{
    Counter counter;
    {
        // The block's end releases the only reference without a stop(), so the destruction itself
        // has to take the timer off.
        auto timer = counter.make(10);
        EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 1u);
    }
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u);
    VSTGUI::Test::advanceTimers(100);
    EXPECT_EQ(counter.fired, 0);
}

TEST_F(ManualTimerTest, PlatformFactoryTimersRunOnTheSameLoops)
{
    struct Callback : IPlatformTimerCallback
    {
        void fire() override { ++fired; }
        int fired = 0;
    } callback;
    VSTGUI::init(nullptr);
    {
        auto timer = getPlatformFactory().createTimer(&callback);
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->start(10));
        VSTGUI::Test::advanceTimers(30);
        EXPECT_EQ(callback.fired, 3);
        EXPECT_TRUE(timer->stop());
        EXPECT_FALSE(timer->stop());
        // Left running on purpose: the block's end must destroy a running timer for the count
        // below to prove anything, and it does so before exit().
        EXPECT_TRUE(timer->start(5));
    }
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u) << "a destroyed platform timer stops";
    VSTGUI::exit();
}

// A scheduler that records what it is given, standing for a frame's loop.
class RecordingScheduler final : public ITimerScheduler
{
public:
    // The timer is recorded before the answer is given, so a refused one is on the list too. The
    // list holds plain pointers and keeps no timer alive.
    bool addTimer(CVSTGUITimer* timer, uint32_t) override
    {
        timers.push_back(timer);
        return accept;
    }
    // Since only this takes entries off, an empty list shows that the stop reached the scheduler
    // the timer had joined.
    void removeTimer(CVSTGUITimer* timer) override { std::erase(timers, timer); }
    std::vector<CVSTGUITimer*> timers;
    bool accept = true;
};

// A scope's scheduler comes first, then the frame opened last that is still open, then the manual
// loop. The choice is made once, at the start: closing a frame's scheduler does not move the
// timers already on it.
TEST_F(ManualTimerTest, TimerJoinsTheLoopThatIsCurrentWhenItStarts)
{
    RecordingScheduler frameA;
    RecordingScheduler frameB;
    RecordingScheduler dispatching;
    Counter counter;

    auto beforeAnyFrame = counter.make(10);
    addOpenFrameScheduler(&frameA);
    auto afterA = counter.make(10);
    addOpenFrameScheduler(&frameB);
    auto afterB = counter.make(10);
    SharedPointer<CVSTGUITimer> inScope;
    {
        TimerSchedulerScope scope(&dispatching);
        inScope = counter.make(10);
    }
    auto afterScope = counter.make(10);
    removeOpenFrameScheduler(&frameB);
    auto afterBClosed = counter.make(10);
    removeOpenFrameScheduler(&frameA);
    auto afterAllClosed = counter.make(10);

    EXPECT_EQ(frameA.timers, (std::vector<CVSTGUITimer*>{afterA.get(), afterBClosed.get()}));
    EXPECT_EQ(frameB.timers, (std::vector<CVSTGUITimer*>{afterB.get(), afterScope.get()}));
    EXPECT_EQ(dispatching.timers, (std::vector<CVSTGUITimer*>{inScope.get()}));
    // These are the timers made before the first frame opened and after the last one closed.
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 2u);

    // Both frames are off the list of open ones by now, yet each stop must still go to the loop
    // its timer joined.
    for (auto* t : {&beforeAnyFrame, &afterA, &afterB, &inScope, &afterScope, &afterBClosed, &afterAllClosed})
        (*t)->stop();
    EXPECT_TRUE(frameA.timers.empty());
    EXPECT_TRUE(frameB.timers.empty());
}

TEST_F(ManualTimerTest, ScopeOfAFrameThatClosesInsideItFallsBack)
{
    RecordingScheduler frame;
    addOpenFrameScheduler(&frame);
    Counter counter;
    SharedPointer<CVSTGUITimer> timer;
    {
        TimerSchedulerScope scope(&frame);
        // In the test above a scheduler that was never added as an open frame serves its scope.
        // Here it is the removal that ends its use, although the scope is still alive, and the
        // timer goes to the manual loop.
        removeOpenFrameScheduler(&frame);
        timer = counter.make(10);
    }
    EXPECT_TRUE(frame.timers.empty());
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 1u);
    timer->stop();
}

TEST_F(ManualTimerTest, RefusedByItsLoopTheTimerDoesNotRun)
{
    RecordingScheduler refusing;
    refusing.accept = false;
    TimerSchedulerScope scope(&refusing);
    Counter counter;
    // The start happens inside make(), so the refusal shows only in isRunning(). TearDown's count
    // also proves that the refused timer did not go to the manual loop instead.
    auto timer = counter.make(10);
    EXPECT_FALSE(timer->isRunning());
}

} // namespace

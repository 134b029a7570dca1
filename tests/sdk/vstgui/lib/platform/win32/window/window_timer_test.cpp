// A frame's timers as SetTimer timers of its window: their ids and periods, new periods, removal, a stale
// WM_TIMER, and two windows apart.
#include "timer_counter.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/timer_scheduler.h"
#include "vstgui/lib/platform/win32/window/window_timer_scheduler.h"
#include "vstgui/lib/testing/manual_timers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

using namespace VSTGUI;

namespace
{

using VSTGUI::Test::Counter;
using Clock = std::chrono::steady_clock;

// A message-only window whose WM_TIMER messages go to its scheduler, as the frame's window procedure does.
class TimerWindow
{
public:
    // The scheduler's address goes into the window's user data after creation, so messages sent
    // while the window is being created find null and take the default path. The window keeps that
    // address, so this object must stay where it is.
    TimerWindow()
    {
        // The static initialiser registers the class once per process, which lets a test build a
        // second TimerWindow. The name it returns is a literal and outlives the local structure.
        static const wchar_t* name = []
        {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof(windowClass);
            windowClass.lpfnWndProc = &TimerWindow::procedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"kiv.test.TimerWindow";
            RegisterClassExW(&windowClass);
            return windowClass.lpszClassName;
        }();
        window = CreateWindowExW(0, name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&scheduler));
        scheduler.setWindow(window);
    }
    // Timers are removed while their window still exists. Messages sent during DestroyWindow can
    // still reach the scheduler, because members are destroyed after this body.
    ~TimerWindow()
    {
        scheduler.removeAll();
        DestroyWindow(window);
    }

    // Dispatches this window's messages only, for the time given.
    void runFor(std::chrono::milliseconds duration)
    {
        const auto end = Clock::now() + duration;
        while (Clock::now() < end)
        {
            MSG message;
            // The window filter leaves other windows' messages in the thread's queue, which is
            // what lets a test run one window and hold another still.
            while (PeekMessageW(&message, window, 0, 0, PM_REMOVE) != 0)
                DispatchMessageW(&message);
            // Sleeps until input arrives or 1 ms passes, so the loop neither spins nor misses its
            // end time when nothing comes.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
    }
    // Pumps in slices of 2 ms and tests the condition between them. It is asked once more at the
    // end, so a condition met in the last slice before the timeout still counts.
    template <typename Done>
    bool runUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        const auto end = Clock::now() + timeout;
        while (!done() && Clock::now() < end)
            runFor(std::chrono::milliseconds(2));
        return done();
    }

    HWND window = nullptr;
    Win32::WindowTimerScheduler scheduler;

private:
    // Windows calls this without an object, hence the lookup through the user data. The timer's id
    // arrives in wParam; an id that fire does not accept falls through to the default procedure.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* scheduler =
            reinterpret_cast<Win32::WindowTimerScheduler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_TIMER && scheduler != nullptr && scheduler->fire(wParam))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

class WindowTimerTest : public ::testing::Test
{
protected:
    // A timer started outside a window's scheduler lands among the manual ones. The count must be
    // back at zero here, so a test that starts one has to stop it.
    void TearDown() override { EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u); }
    TimerWindow host;
};

TEST_F(WindowTimerTest, RunningTimersAreTheWindowsUntilStopped)
{
    TimerSchedulerScope scope(&host.scheduler);
    // The callbacks hold the counters' addresses, so the counters are declared before the timers
    // and outlive them.
    Counter slow, fast;
    auto a = slow.make(1000);
    auto b = fast.make(10);
    EXPECT_EQ(host.scheduler.count(), 2u);
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u);
    a->stop();
    EXPECT_EQ(host.scheduler.count(), 1u);
    EXPECT_TRUE(host.runUntil([&] { return fast.fired >= 3; }));
    EXPECT_EQ(slow.fired, 0);
    b->stop();
    EXPECT_EQ(host.scheduler.count(), 0u);
    const int fired = fast.fired;
    // Forty milliseconds is several periods of the 10 ms timer, enough for a timer that was not
    // killed to show itself.
    host.runFor(std::chrono::milliseconds(40));
    EXPECT_EQ(fast.fired, fired) << "a stopped timer is killed";
}

TEST_F(WindowTimerTest, NewPeriodKeepsTheTimerOnItsWindow)
{
    Counter counter;
    SharedPointer<CVSTGUITimer> timer;
    {
        TimerSchedulerScope scope(&host.scheduler);
        timer = counter.make(1000);
    }
    // The scope has ended, so the new period must go to the scheduler the timer started on. The
    // count stays at 1: the timer is changed, not added a second time.
    EXPECT_TRUE(timer->setFireTime(10));
    EXPECT_EQ(host.scheduler.count(), 1u);
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u);
    EXPECT_TRUE(host.runUntil([&] { return counter.fired >= 2; }));
    timer->stop();
}

// KillTimer does not take back a WM_TIMER already in the queue, so a stopped timer's id can still
// arrive. Calling fire directly plays that late message without waiting: the first timer had id 1,
// the second has id 2.
TEST_F(WindowTimerTest, AMessageOfAStoppedTimerFiresNothing)
{
    Counter first, second;
    SharedPointer<CVSTGUITimer> a, b;
    {
        TimerSchedulerScope scope(&host.scheduler);
        a = first.make(1000);
        a->stop();
        b = second.make(1000);
    }
    // Ids are never reused: what was the stopped timer's id is no other timer's now.
    for (UINT_PTR id = 0; id < 2; ++id)
        EXPECT_FALSE(host.scheduler.fire(id)) << id;
    EXPECT_TRUE(host.scheduler.fire(2));
    EXPECT_EQ(first.fired, 0);
    EXPECT_EQ(second.fired, 1);
    b->stop();
}

TEST_F(WindowTimerTest, RemoveAllKillsEveryTimerAndStopsThem)
{
    Counter counter;
    SharedPointer<CVSTGUITimer> a, b;
    {
        TimerSchedulerScope scope(&host.scheduler);
        // Both timers share one counter, so a single check for zero covers them.
        a = counter.make(10);
        b = counter.make(20);
    }
    host.scheduler.removeAll();
    EXPECT_EQ(host.scheduler.count(), 0u);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    host.runFor(std::chrono::milliseconds(40));
    EXPECT_EQ(counter.fired, 0);
    // Without a window the scheduler refuses; a restarted timer runs where the thread's loop is: the manual
    // one.
    {
        TimerSchedulerScope scope(&host.scheduler);
        EXPECT_FALSE(a->start());
    }
    EXPECT_TRUE(a->start());
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 1u);
    // Stopped by hand because TearDown expects no manual timer to be left.
    a->stop();
}

TEST_F(WindowTimerTest, TimerStartedInACallbackJoinsTheSameWindow)
{
    Counter inner;
    SharedPointer<CVSTGUITimer> started;
    SharedPointer<CVSTGUITimer> outer;
    {
        TimerSchedulerScope scope(&host.scheduler);
        // The callback runs after the scope has closed, so the inner timer can join this window
        // only if firing makes its scheduler current again. The outer timer stops itself first,
        // which leaves a count of 1, not 2.
        outer = makeOwned<CVSTGUITimer>(
            [&](CVSTGUITimer* self)
            {
                self->stop();
                started = inner.make(10);
            },
            10);
    }
    EXPECT_TRUE(host.runUntil([&] { return inner.fired > 0; }));
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), 0u);
    EXPECT_EQ(host.scheduler.count(), 1u);
    started->stop();
    EXPECT_EQ(host.scheduler.count(), 0u);
}

TEST_F(WindowTimerTest, OneShotDroppingItselfOnTheWindow)
{
    TimerSchedulerScope scope(&host.scheduler);
    VSTGUI::Test::SelfDroppingOneShot oneShot;
    oneShot.start(10);
    // The callback releases the timer while the scheduler is still inside its fire call, which has
    // to survive that. The further 30 ms show that no second call follows.
    EXPECT_TRUE(host.runUntil([&] { return !oneShot.holder; }));
    host.runFor(std::chrono::milliseconds(30));
    EXPECT_EQ(oneShot.fired, 1);
    EXPECT_EQ(host.scheduler.count(), 0u);
}

TEST_F(WindowTimerTest, TwoFramesOnTwoWindowsNeverMix)
{
    TimerWindow other;
    Counter a, b;
    SharedPointer<CVSTGUITimer> ta, tb;
    {
        TimerSchedulerScope scope(&host.scheduler);
        ta = a.make(10);
    }
    {
        TimerSchedulerScope scope(&other.scheduler);
        tb = b.make(10);
    }
    EXPECT_EQ(host.scheduler.count(), 1u);
    EXPECT_EQ(other.scheduler.count(), 1u);
    EXPECT_TRUE(host.runUntil([&] { return a.fired > 0; }));
    // Both timers are due by now, but messages of the other window stay queued because runFor
    // filters by window. The second counter must therefore still be 0.
    host.runFor(std::chrono::milliseconds(60));
    EXPECT_EQ(b.fired, 0) << "one window's messages ran another window's timer";
    // The other frame closes; the first frame's timer goes on.
    other.scheduler.removeAll();
    EXPECT_FALSE(tb->isRunning());
    EXPECT_TRUE(ta->isRunning());
    ta->stop();
}

} // namespace

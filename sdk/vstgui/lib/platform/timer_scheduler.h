// Where timers run: the scheduler interface, and which scheduler a timer that starts now belongs to.
#pragma once

#include <cstdint>

namespace VSTGUI
{

class CVSTGUITimer;

/** Runs timers: a host's run loop behind an open frame, or the process's manual loop. */
class ITimerScheduler
{
public:
    /** Starts calling timer->fire() every intervalMs; false when the loop refuses. */
    virtual bool addTimer(CVSTGUITimer* timer, uint32_t intervalMs) = 0;
    virtual void removeTimer(CVSTGUITimer* timer) = 0;

protected:
    // Never deleted through this interface, so that the process's manual loop stays trivially destructible.
    ~ITimerScheduler() = default;
};

/** The scheduler for a timer that starts now on this thread: the innermost TimerSchedulerScope; otherwise the
    most recently opened frame that is still open on this thread; otherwise the manual loop. */
ITimerScheduler& currentTimerScheduler();

/** The process's manual loop, which tests step (Test::advanceTimers). */
ITimerScheduler& manualTimerScheduler();

/** Makes a scheduler current for the scope's life: a frame sets one while it dispatches events and timer
    callbacks, so timers that views start there run on that frame's loop. */
class TimerSchedulerScope
{
public:
    explicit TimerSchedulerScope(ITimerScheduler* scheduler);
    TimerSchedulerScope(const TimerSchedulerScope&) = delete;
    TimerSchedulerScope& operator=(const TimerSchedulerScope&) = delete;
    ~TimerSchedulerScope();

private:
    ITimerScheduler* scheduler;
};

/** An open frame's scheduler, current between open and close (unless a later frame opened). */
void addOpenFrameScheduler(ITimerScheduler* scheduler);
void removeOpenFrameScheduler(ITimerScheduler* scheduler);

} // namespace VSTGUI

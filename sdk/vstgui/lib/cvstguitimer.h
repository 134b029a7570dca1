// CVSTGUITimer: a repeating timer on the user-interface thread, run by the loop of the frame it was started
// for.
#pragma once

#include "vstguibase.h"

#include <cstdint>
#include <functional>

namespace VSTGUI
{

class ITimerScheduler;

/** Calls its callback every fire time (ms) while running. It runs on the host's run loop of the frame that
    was current when it started (see timer_scheduler.h), otherwise on the process's manual loop. */
class CVSTGUITimer : public CBaseObject
{
public:
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;

    CVSTGUITimer(const CallbackFunc& callback, uint32_t fireTime = 100, bool doStart = true);
    CVSTGUITimer(CallbackFunc&& callback, uint32_t fireTime = 100, bool doStart = true);
    CVSTGUITimer(const CVSTGUITimer&) = delete;
    CVSTGUITimer& operator=(const CVSTGUITimer&) = delete;
    ~CVSTGUITimer() noexcept override;

    /** Starts the timer on the current scheduler; false when it already runs or cannot be scheduled. */
    bool start();
    /** Stops the timer; false when it was not running. */
    bool stop();
    /** Changes the period; a running timer restarts with it. */
    bool setFireTime(uint32_t newFireTime);
    uint32_t getFireTime() const { return fireTime; }
    bool isRunning() const { return scheduler != nullptr; }

    /** Called by the scheduler at each period: runs the callback. */
    void fire();
    /** Called by a scheduler that goes away (its frame closed) while the timer is registered with it. */
    void schedulerGone(ITimerScheduler* gone);

private:
    CallbackFunc callback;
    uint32_t fireTime;
    ITimerScheduler* scheduler{nullptr};
};

} // namespace VSTGUI

// CVSTGUITimer: a repeating timer on the user-interface thread, run by the loop of the frame it was started
// for.
#include "cvstguitimer.h"

#include "platform/timer_scheduler.h"

namespace VSTGUI
{

CVSTGUITimer::CVSTGUITimer(const CallbackFunc& callback, uint32_t fireTime, bool doStart)
    : callback(callback), fireTime(fireTime)
{
    if (doStart)
        start();
}

CVSTGUITimer::CVSTGUITimer(CallbackFunc&& callback, uint32_t fireTime, bool doStart)
    : callback(std::move(callback)), fireTime(fireTime)
{
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer() noexcept
{
    stop();
}

bool CVSTGUITimer::start()
{
    if (scheduler != nullptr)
        return false;
    ITimerScheduler& candidate = currentTimerScheduler();
    if (!candidate.addTimer(this, fireTime))
        return false;
    scheduler = &candidate;
    return true;
}

bool CVSTGUITimer::stop()
{
    if (scheduler == nullptr)
        return false;
    ITimerScheduler* from = scheduler;
    scheduler = nullptr;
    from->removeTimer(this);
    return true;
}

bool CVSTGUITimer::setFireTime(uint32_t newFireTime)
{
    if (fireTime == newFireTime)
        return true;
    fireTime = newFireTime;
    if (scheduler == nullptr)
        return true;
    // A running timer stays on its loop with the new period.
    ITimerScheduler* loop = scheduler;
    loop->removeTimer(this);
    if (!loop->addTimer(this, fireTime))
        scheduler = nullptr;
    return scheduler != nullptr;
}

void CVSTGUITimer::fire()
{
    if (scheduler == nullptr || !callback)
        return;
    // The callback may drop the last reference to this timer.
    remember();
    callback(this);
    forget();
}

void CVSTGUITimer::schedulerGone(ITimerScheduler* gone)
{
    if (scheduler == gone)
        scheduler = nullptr;
}

} // namespace VSTGUI

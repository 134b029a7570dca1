// Where timers run: which scheduler a timer that starts now belongs to.
#include "timer_scheduler.h"

#include "manual_timer_scheduler.h"

#include <algorithm>
#include <vector>

namespace VSTGUI
{

namespace
{
// Per thread: frames belong to the thread that opened them, and so do their loops.
thread_local std::vector<ITimerScheduler*> scopes;
thread_local std::vector<ITimerScheduler*> openFrames;
} // namespace

ITimerScheduler& currentTimerScheduler()
{
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
        if (*it != nullptr)
            return **it;
    if (!openFrames.empty())
        return *openFrames.back();
    return manualTimerScheduler();
}

ITimerScheduler& manualTimerScheduler()
{
    return ManualTimerScheduler::instance();
}

TimerSchedulerScope::TimerSchedulerScope(ITimerScheduler* scheduler) : scheduler(scheduler)
{
    scopes.push_back(scheduler);
}

TimerSchedulerScope::~TimerSchedulerScope()
{
    // Scopes nest strictly; an entry may have been cleared when its frame closed inside the scope.
    if (!scopes.empty())
        scopes.pop_back();
}

void addOpenFrameScheduler(ITimerScheduler* scheduler)
{
    if (scheduler != nullptr)
        openFrames.push_back(scheduler);
}

void removeOpenFrameScheduler(ITimerScheduler* scheduler)
{
    std::erase(openFrames, scheduler);
    std::replace(scopes.begin(), scopes.end(), scheduler, static_cast<ITimerScheduler*>(nullptr));
}

} // namespace VSTGUI

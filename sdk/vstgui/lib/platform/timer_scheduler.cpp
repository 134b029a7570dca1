// Where timers run: which scheduler a timer that starts now belongs to.
#include "timer_scheduler.h"

#include "manual_timer_scheduler.h"
#include "static_list.h"

#include <algorithm>

namespace VSTGUI
{

namespace
{
// Trivially destructible lists (see StaticList): a thread_local with a destructor would make the C++
// runtime hold the library loaded until every thread that touched it ends.
// Per thread: frames belong to the thread that opened them, and so do their loops.
thread_local constinit StaticList<ITimerScheduler*> scopes{};
thread_local constinit StaticList<ITimerScheduler*> openFrames{};
} // namespace

ITimerScheduler& currentTimerScheduler()
{
    for (auto it = scopes.end(); it != scopes.begin();)
        if (*--it != nullptr)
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
    scopes.push(scheduler);
}

TimerSchedulerScope::~TimerSchedulerScope()
{
    // Scopes nest strictly; an entry may have been cleared when its frame closed inside the scope.
    scopes.pop();
}

void addOpenFrameScheduler(ITimerScheduler* scheduler)
{
    if (scheduler != nullptr)
        openFrames.push(scheduler);
}

void removeOpenFrameScheduler(ITimerScheduler* scheduler)
{
    openFrames.removeIf([scheduler](ITimerScheduler* open) { return open == scheduler; });
    std::replace(scopes.begin(), scopes.end(), scheduler, static_cast<ITimerScheduler*>(nullptr));
}

} // namespace VSTGUI

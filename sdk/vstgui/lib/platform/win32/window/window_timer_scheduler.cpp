// Runs a frame's timers as SetTimer timers of its window.
#include "window_timer_scheduler.h"

#include "../../../cvstguitimer.h"

#include <algorithm>

namespace VSTGUI::Win32
{

WindowTimerScheduler::~WindowTimerScheduler()
{
    removeAll();
}

bool WindowTimerScheduler::addTimer(CVSTGUITimer* timer, uint32_t intervalMs)
{
    if (timer == nullptr || window == nullptr)
        return false;
    entries.reserve(entries.size() + 1);
    const UINT_PTR id = nextId++;
    // The system raises shorter periods to its minimum of 10 ms.
    if (SetTimer(window, id, std::max<UINT>(intervalMs, USER_TIMER_MINIMUM), nullptr) == 0)
        return false;
    entries.push_back({timer, id});
    return true;
}

void WindowTimerScheduler::removeTimer(CVSTGUITimer* timer)
{
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.timer == timer; });
    if (it == entries.end())
        return;
    const UINT_PTR id = it->id;
    entries.erase(it);
    if (window != nullptr)
        KillTimer(window, id);
}

bool WindowTimerScheduler::fire(UINT_PTR id)
{
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries.end())
        return false;
    CVSTGUITimer* timer = it->timer;
    // Timers that the callback starts belong to the same frame's window; the callback may stop this one.
    TimerSchedulerScope scope(this);
    timer->fire();
    return true;
}

void WindowTimerScheduler::removeAll()
{
    while (!entries.empty())
    {
        CVSTGUITimer* timer = entries.back().timer;
        removeTimer(timer);
        timer->schedulerGone(this);
    }
    window = nullptr;
}

} // namespace VSTGUI::Win32

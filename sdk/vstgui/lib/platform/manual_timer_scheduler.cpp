// The process's manual timer loop: timers that no host run loop serves, stepped by tests on a virtual clock.
#include "manual_timer_scheduler.h"

#include "../cvstguitimer.h"

#include <algorithm>

namespace VSTGUI
{

ManualTimerScheduler& ManualTimerScheduler::instance()
{
    static ManualTimerScheduler loop;
    return loop;
}

bool ManualTimerScheduler::addTimer(CVSTGUITimer* timer, uint32_t intervalMs)
{
    if (timer == nullptr)
        return false;
    // A zero period would fire endlessly within one step.
    const uint32_t interval = std::max<uint32_t>(intervalMs, 1);
    entries.push_back({nextId++, timer, interval, clock + interval});
    return true;
}

void ManualTimerScheduler::removeTimer(CVSTGUITimer* timer)
{
    std::erase_if(entries, [&](const Entry& e) { return e.timer == timer; });
}

void ManualTimerScheduler::advance(uint32_t ms)
{
    const uint64_t end = clock + ms;
    for (;;)
    {
        // The earliest due entry; among equals, the one registered first.
        auto next = std::min_element(entries.begin(), entries.end(),
                                     [](const Entry& a, const Entry& b)
                                     { return a.due != b.due ? a.due < b.due : a.id < b.id; });
        if (next == entries.end() || next->due > end)
            break;
        clock = next->due;
        next->due += next->interval;
        CVSTGUITimer* timer = next->timer;
        // The callback may stop, restart or delete timers: nothing of the entry is used after it.
        timer->fire();
    }
    clock = end;
}

} // namespace VSTGUI

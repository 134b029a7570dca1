// The process's manual timer loop: timers that no host run loop serves, stepped by tests on a virtual clock.
#include "manual_timer_scheduler.h"

#include "../cvstguitimer.h"

#include <algorithm>
#include <mutex>
#include <type_traits>

namespace VSTGUI
{

namespace
{
// The process's loop: a host may stop timers from its exit-time clean-up, after static destructors ran.
constinit ManualTimerScheduler loop;
static_assert(std::is_trivially_destructible_v<ManualTimerScheduler>);
} // namespace

ManualTimerScheduler& ManualTimerScheduler::instance()
{
    return loop;
}

bool ManualTimerScheduler::addTimer(CVSTGUITimer* timer, uint32_t intervalMs)
{
    if (timer == nullptr)
        return false;
    // A zero period would fire endlessly within one step.
    const uint32_t interval = std::max<uint32_t>(intervalMs, 1);
    const std::lock_guard guard(lock);
    entries.push(Entry{nextId++, timer, interval, clock + interval});
    return true;
}

void ManualTimerScheduler::removeTimer(CVSTGUITimer* timer)
{
    const std::lock_guard guard(lock);
    entries.removeIf([&](const Entry& e) { return e.timer == timer; });
}

std::size_t ManualTimerScheduler::count() const
{
    const std::lock_guard guard(lock);
    return entries.size();
}

uint64_t ManualTimerScheduler::now() const
{
    const std::lock_guard guard(lock);
    return clock;
}

void ManualTimerScheduler::advance(uint32_t ms)
{
    std::unique_lock guard(lock);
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
        // The callback may stop, restart or delete timers: nothing of the entry is used after it, and the
        // lock is not held while it runs.
        guard.unlock();
        timer->fire();
        guard.lock();
    }
    clock = end;
}

} // namespace VSTGUI

// The process's manual timer loop: timers that no host run loop serves, stepped by tests on a virtual clock.
#pragma once

#include "static_list.h"

#include "static_mutex.h"
#include "timer_scheduler.h"

#include <cstdint>

namespace VSTGUI
{

/** No thread and no wall clock: time passes only through advance(). The process's one loop is constant-
 *  initialised and trivially destructible, and any thread may add and remove timers. */
class ManualTimerScheduler final : public ITimerScheduler
{
public:
    static ManualTimerScheduler& instance();
    constexpr ManualTimerScheduler() = default;

    bool addTimer(CVSTGUITimer* timer, uint32_t intervalMs) override;
    void removeTimer(CVSTGUITimer* timer) override;

    /** Lets ms pass: every timer fires at each of its due times within them, in time order. */
    void advance(uint32_t ms);
    /** Timers registered now. */
    std::size_t count() const;
    /** Virtual time since the process started, in ms. */
    uint64_t now() const;

private:
    struct Entry
    {
        uint64_t id;
        CVSTGUITimer* timer;
        uint32_t interval;
        uint64_t due;
    };

    // Not held while a timer fires, so that its callback may start and stop timers.
    mutable StaticMutex lock;
    StaticList<Entry> entries{};
    uint64_t clock{0};
    uint64_t nextId{1};
};

} // namespace VSTGUI

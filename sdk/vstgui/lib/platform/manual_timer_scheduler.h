// The process's manual timer loop: timers that no host run loop serves, stepped by tests on a virtual clock.
#pragma once

#include "timer_scheduler.h"

#include <cstdint>
#include <vector>

namespace VSTGUI
{

/** No thread and no wall clock: time passes only through advance(). */
class ManualTimerScheduler : public ITimerScheduler
{
public:
    static ManualTimerScheduler& instance();

    bool addTimer(CVSTGUITimer* timer, uint32_t intervalMs) override;
    void removeTimer(CVSTGUITimer* timer) override;

    /** Lets ms pass: every timer fires at each of its due times within them, in time order. */
    void advance(uint32_t ms);
    /** Timers registered now. */
    std::size_t count() const { return entries.size(); }
    /** Virtual time since the process started, in ms. */
    uint64_t now() const { return clock; }

private:
    struct Entry
    {
        uint64_t id;
        CVSTGUITimer* timer;
        uint32_t interval;
        uint64_t due;
    };

    std::vector<Entry> entries;
    uint64_t clock{0};
    uint64_t nextId{1};
};

} // namespace VSTGUI

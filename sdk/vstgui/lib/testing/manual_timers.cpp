// Test access to the manual timer loop that runs the timers no host run loop serves.
#include "manual_timers.h"

#include "../platform/manual_timer_scheduler.h"

namespace VSTGUI::Test
{

void advanceTimers(uint32_t ms)
{
    ManualTimerScheduler::instance().advance(ms);
}

std::size_t manualTimerCount()
{
    return ManualTimerScheduler::instance().count();
}

} // namespace VSTGUI::Test

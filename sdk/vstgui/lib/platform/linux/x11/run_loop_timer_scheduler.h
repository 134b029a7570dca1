// Runs a frame's timers on the host's Linux run loop, one timer handler per running timer.
#pragma once

#include "../../../platform/timer_scheduler.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <cstddef>
#include <vector>

namespace VSTGUI::X11
{

class RunLoopTimerScheduler final : public ITimerScheduler
{
public:
    explicit RunLoopTimerScheduler(Steinberg::Linux::IRunLoop* runLoop);
    RunLoopTimerScheduler(const RunLoopTimerScheduler&) = delete;
    RunLoopTimerScheduler& operator=(const RunLoopTimerScheduler&) = delete;
    ~RunLoopTimerScheduler();

    bool addTimer(CVSTGUITimer* timer, uint32_t intervalMs) override;
    void removeTimer(CVSTGUITimer* timer) override;

    /** Unregisters every timer from the run loop; the timers stop. Called when the frame closes. */
    void removeAll();
    std::size_t count() const { return entries.size(); }

private:
    class Handler;
    struct Entry
    {
        CVSTGUITimer* timer;
        Handler* handler;
    };

    Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
    std::vector<Entry> entries;
};

} // namespace VSTGUI::X11

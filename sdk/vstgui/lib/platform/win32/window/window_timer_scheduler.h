// Runs a frame's timers as SetTimer timers of its window: each running timer has an id of its own, and
// WM_TIMER calls it.
#pragma once

#include "../../../platform/timer_scheduler.h"

#include <windows.h>

#include <cstddef>
#include <vector>

namespace VSTGUI::Win32
{

class WindowTimerScheduler final : public ITimerScheduler
{
public:
    WindowTimerScheduler() = default;
    WindowTimerScheduler(const WindowTimerScheduler&) = delete;
    WindowTimerScheduler& operator=(const WindowTimerScheduler&) = delete;
    ~WindowTimerScheduler();

    /** The window whose messages run the timers; none before, and none after removeAll. */
    void setWindow(HWND newWindow) { window = newWindow; }

    bool addTimer(CVSTGUITimer* timer, uint32_t intervalMs) override;
    void removeTimer(CVSTGUITimer* timer) override;

    /** Called for the window's WM_TIMER: fires the timer of that id; false when no running timer has it (a
        message posted before its timer stopped). */
    bool fire(UINT_PTR id);
    /** Kills every timer; the timers stop. Called when the frame closes or its window goes. */
    void removeAll();
    std::size_t count() const { return entries.size(); }

private:
    struct Entry
    {
        CVSTGUITimer* timer;
        UINT_PTR id;
    };

    HWND window{nullptr};
    std::vector<Entry> entries;
    // Ids are never reused, so a WM_TIMER still queued for a stopped timer cannot fire a later one.
    UINT_PTR nextId{1};
};

} // namespace VSTGUI::Win32

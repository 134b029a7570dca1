// FrameTimerScope: makes timers that start within it run on a given frame's loop, whichever frame opened
// last.
#pragma once

#include "timer_scheduler.h"

#include <optional>

namespace VSTGUI
{

class CFrame;

/** For code that starts timers from outside the frame's own event handling (a host's call into a plug-in
   view) and knows its frame: with two editors open, the timer still runs on its own editor's host loop. */
class FrameTimerScope
{
public:
    /** Does nothing for a null frame or one whose platform has no loop of its own. */
    explicit FrameTimerScope(CFrame* frame);
    FrameTimerScope(const FrameTimerScope&) = delete;
    FrameTimerScope& operator=(const FrameTimerScope&) = delete;

private:
    std::optional<TimerSchedulerScope> scope;
};

} // namespace VSTGUI

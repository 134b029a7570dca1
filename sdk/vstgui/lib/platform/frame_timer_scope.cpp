// FrameTimerScope: makes timers that start within it run on a given frame's loop, whichever frame opened
// last.
#include "frame_timer_scope.h"

#include "../cframe.h"

namespace VSTGUI
{

FrameTimerScope::FrameTimerScope(CFrame* frame)
{
    IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    if (ITimerScheduler* scheduler = platform ? platform->getTimerScheduler() : nullptr)
        scope.emplace(scheduler);
}

} // namespace VSTGUI

// The platform factory's timers, run by the same loops as CVSTGUITimer: a frame's run loop or the manual
// loop.
#pragma once

#include "platform_factory.h"

namespace VSTGUI
{

/** What the platform factory's createTimer hands out once a native platform that runs CVSTGUITimer's loops is
 *  installed. */
std::unique_ptr<IPlatformTimer> createScheduledPlatformTimer(IPlatformTimerCallback* callback);

} // namespace VSTGUI

// The platform factory's timers, run by the same loops as CVSTGUITimer: a frame's run loop or the manual
// loop.
#pragma once

#include "platform_factory.h"

namespace VSTGUI
{

/** What LinuxFactory::createTimer hands out once the native platform is installed. */
std::unique_ptr<IPlatformTimer> createScheduledPlatformTimer(IPlatformTimerCallback* callback);

} // namespace VSTGUI

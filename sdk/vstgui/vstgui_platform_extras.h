// What the umbrella header adds beyond the core: timers and the option menu. Each system's own access (the
// X11 frame configuration, the Win32 window) has its own header in that system's folder.
#pragma once

#include "lib/cmenuitem.h"
#include "lib/coptionmenu.h"
#include "lib/cvstguitimer.h"
#include "lib/platform/frame_timer_scope.h"

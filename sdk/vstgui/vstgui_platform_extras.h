// What the umbrella header adds beyond the core: timers, the option menu and the X11 frame configuration.
#pragma once

#include "lib/cmenuitem.h"
#include "lib/coptionmenu.h"
#include "lib/cvstguitimer.h"
#include "lib/platform/frame_timer_scope.h"
#if defined(__linux__)
#include "x11/x11_frame_config.h"
#endif

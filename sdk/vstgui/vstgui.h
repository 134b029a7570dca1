// The VSTGUI layer in one include: geometry, drawing, views, controls, frame, events, fonts and platform.
#pragma once

#include "lib/cbuttonstate.h"
#include "lib/ccolor.h"
#include "lib/ccontrol.h"
#include "lib/cdrawcontext.h"
#include "lib/cdrawdefs.h"
#include "lib/cfont.h"
#include "lib/cframe.h"
#include "lib/cgraphicspath.h"
#include "lib/cgraphicstransform.h"
#include "lib/cpoint.h"
#include "lib/crect.h"
#include "lib/cstring.h"
#include "lib/cview.h"
#include "lib/cviewcontainer.h"
#include "lib/events.h"
#include "lib/icontrollistener.h"
#include "lib/platform/iplatformframe.h"
#include "lib/platform/platform_factory.h"
#include "lib/platform/platformtype.h"
#include "lib/vstguibase.h"
#include "lib/vstguieditorinterface.h"
#include "vstgui_init.h"

#if __has_include("vstgui_platform_extras.h")
#include "vstgui_platform_extras.h"
#endif

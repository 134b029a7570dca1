// The native platform hooks on Linux: frames open as X11 child windows while VSTGUI is initialised, and the
// platform factory's timers run where CVSTGUITimer's do.
#include "../../../platform/native_platform.h"
#include "../../../platform/platform_factory_base.h"
#include "../../../platform/platform_frame_registry.h"
#include "../../../platform/scheduled_platform_timer.h"
#include "x11_frame.h"

namespace VSTGUI
{

PlatformType nativePlatformType()
{
    return PlatformType::kX11EmbedWindowID;
}

void initNativePlatform(const PlatformFactoryBase& factory)
{
    setPlatformFrameFactory(PlatformType::kX11EmbedWindowID, &X11::Frame::create);
    factory.setTimerFactory(&createScheduledPlatformTimer);
}

void exitNativePlatform()
{
    setPlatformFrameFactory(PlatformType::kX11EmbedWindowID, {});
}

} // namespace VSTGUI

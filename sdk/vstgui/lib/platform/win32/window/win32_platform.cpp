// The native platform hooks on Windows: frames open as child windows of the host's HWND while VSTGUI is
// initialised, the platform factory's timers run where CVSTGUITimer's do, and the last exit takes the window
// class off.
#include "../../../platform/native_platform.h"
#include "../../../platform/platform_factory_base.h"
#include "../../../platform/platform_frame_registry.h"
#include "../../../platform/scheduled_platform_timer.h"
#include "frame_window_class.h"
#include "win32_frame.h"

namespace VSTGUI
{

PlatformType nativePlatformType()
{
    return PlatformType::kHWND;
}

void initNativePlatform(const PlatformFactoryBase& factory)
{
    setPlatformFrameFactory(PlatformType::kHWND, &Win32::Frame::create);
    factory.setTimerFactory(&createScheduledPlatformTimer);
}

void exitNativePlatform()
{
    setPlatformFrameFactory(PlatformType::kHWND, {});
    Win32::unregisterFrameWindowClass();
}

} // namespace VSTGUI

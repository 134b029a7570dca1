// The native platform hooks on Linux: frames open as X11 child windows while VSTGUI is initialised.
#include "../lib/platform/native_platform.h"
#include "../lib/platform/platform_frame_registry.h"
#include "x11_frame.h"

namespace VSTGUI
{

void initNativePlatform(const LinuxFactory&)
{
    setPlatformFrameFactory(PlatformType::kX11EmbedWindowID, &X11::Frame::create);
}

void exitNativePlatform()
{
    setPlatformFrameFactory(PlatformType::kX11EmbedWindowID, {});
}

} // namespace VSTGUI

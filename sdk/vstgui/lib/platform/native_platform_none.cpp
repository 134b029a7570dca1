// The native platform hooks when the layer is built without a window platform: nothing to install.
#include "native_platform.h"

namespace VSTGUI
{

// Without a window, frames opened for the default type open offscreen.
PlatformType nativePlatformType()
{
    return PlatformType::kOffscreen;
}

void initNativePlatform(const PlatformFactoryBase&) {}
void exitNativePlatform() {}

} // namespace VSTGUI

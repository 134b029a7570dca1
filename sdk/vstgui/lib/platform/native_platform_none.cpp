// The native platform hooks when the layer is built without a window platform: nothing to install.
#include "native_platform.h"

namespace VSTGUI
{

void initNativePlatform(const PlatformFactoryBase&) {}
void exitNativePlatform() {}

} // namespace VSTGUI

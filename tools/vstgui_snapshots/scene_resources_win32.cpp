// giveResourceFolder on Windows: Win32Factory's resource base path.
#include "scene_resources.h"

#include "vstgui/lib/platform/win32/window/win32_factory.h"

namespace vstgui_snapshots
{

bool giveResourceFolder(const std::string& folder)
{
    const auto* factory = VSTGUI::getPlatformFactory().asWin32Factory();
    if (!factory)
        return false;
    factory->setResourceBasePath(folder);
    return true;
}

} // namespace vstgui_snapshots

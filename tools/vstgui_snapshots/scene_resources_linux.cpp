// giveResourceFolder on Linux: LinuxFactory's resource path.
#include "scene_resources.h"

#include "vstgui/lib/platform/linux/x11/linux_factory.h"

namespace vstgui_snapshots
{

bool giveResourceFolder(const std::string& folder)
{
    const auto* factory = VSTGUI::getPlatformFactory().asLinuxFactory();
    if (!factory)
        return false;
    factory->setResourcePath(folder);
    return true;
}

} // namespace vstgui_snapshots

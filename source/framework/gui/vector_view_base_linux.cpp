// VectorViewBase on Linux: the module's file from dladdr, and the resource folder handed to LinuxFactory.
#include "framework/gui/vector_view_base.h"

#include "vstgui/lib/platform/linux/x11/linux_factory.h"
#include "vstgui/lib/platform/platform_factory.h"

#include <dlfcn.h>

namespace kiv::gui
{

std::string VectorViewBase::findResourcePath(void* /*moduleHandle*/)
{
    // The handle from dlopen does not name the file; an address inside this module does.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&VectorViewBase::findResourcePath), &info) == 0 || !info.dli_fname)
        return {};
    return resourcePathForModuleFile(info.dli_fname);
}

void VectorViewBase::giveResourcePath(const VSTGUI::IPlatformFactory& factory,
                                      const std::string& resourcePath)
{
    if (const auto* linuxFactory = factory.asLinuxFactory())
        linuxFactory->setResourcePath(resourcePath);
}

} // namespace kiv::gui

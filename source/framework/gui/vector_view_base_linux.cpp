// VectorViewBase on Linux: the module's file from dladdr, the search beside it, and the resource folder
// handed to LinuxFactory.
#include "framework/gui/vector_view_base.h"

#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/x11/linux_factory.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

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

std::string VectorViewBase::resourcePathForModuleFile(const std::string& moduleFile)
{
    if (moduleFile.empty())
        return {};
    const auto slash = moduleFile.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : moduleFile.substr(0, slash + 1);
    const std::string bundleResources = dir + "../Resources/";
    std::error_code error;
    // Anything named "Fonts" counts; the path is left as it is, not normalised.
    if (std::filesystem::exists(bundleResources + "Fonts", error))
        return bundleResources;
    return dir + "Resources/";
}

void VectorViewBase::giveResourcePath(const VSTGUI::IPlatformFactory& factory,
                                      const std::string& resourcePath)
{
    if (const auto* linuxFactory = factory.asLinuxFactory())
        linuxFactory->setResourcePath(resourcePath);
}

} // namespace kiv::gui

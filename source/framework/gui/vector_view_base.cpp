// VectorViewBase: the module-wide start and stop of the platform layer, the resource folder and the UI fonts.
#include "framework/gui/vector_view_base.h"

#include "framework/gui/theme.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/vstgui_init.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{
constexpr const char* kPreferredFamily = "Roboto";
constexpr const char* kFallbackFamily = "Segoe UI";
constexpr const char* kMonoFamily = "Consolas";
} // namespace

const std::string& VectorViewBase::familyName(bool preferred)
{
    // Built in place on first use and never destroyed: a host may stop the toolkit from its exit-time
    // clean-up, after the library's static destructors have run. Both names fit inside the string object,
    // so nothing is allocated that an unload would leave behind.
    alignas(std::string) static unsigned char storage[2][sizeof(std::string)];
    static const std::string* const names[2] = {new (storage[0]) std::string(kFallbackFamily),
                                                new (storage[1]) std::string(kPreferredFamily)};
    return *names[preferred ? 1 : 0];
}

const std::string& VectorViewBase::fontName()
{
    return familyName(preferredChosen);
}

void VectorViewBase::initialiseToolkit(void* moduleHandle)
{
    if (toolkitInitialised)
        return;
    initialiseToolkitWithResources(moduleHandle, findResourcePath(moduleHandle));
}

void VectorViewBase::initialiseToolkitWithResources(void* moduleHandle, const std::string& resourcePath)
{
    if (toolkitInitialised)
        return;
    VSTGUI::init(moduleHandle);
    ensureToolkitInitialised(resourcePath);
    toolkitInitialised = true;
}

void VectorViewBase::ensureToolkitInitialised(const std::string& resourcePath)
{
    if (fontsResolved)
        return;
    // Without a running platform layer there is nothing to ask; a later start resolves the family.
    const IPlatformFactory* running = getPlatformFactoryPointer();
    if (!running)
        return;
    // Set before the work, so that a second call never repeats it.
    fontsResolved = true;
    const IPlatformFactory& factory = *running;
    if (!resourcePath.empty())
        giveResourcePath(factory, resourcePath);
    preferredChosen = chooseUiFontFamily(factory) == kPreferredFamily;
}

void VectorViewBase::shutdownToolkit()
{
    if (!toolkitInitialised)
        return;
    VSTGUI::exit();
    fontsResolved = false;
    preferredChosen = false;
    toolkitInitialised = false;
}

std::string VectorViewBase::chooseUiFontFamily(const IPlatformFactory& factory)
{
    bool found = false;
    factory.getAllFontFamilies(
        [&found](const std::string& family)
        {
            if (family == kPreferredFamily)
                found = true;
            return true; // run to the end
        });
    return found ? kPreferredFamily : kFallbackFamily;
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

const std::string& VectorViewBase::uiFontName()
{
    return fontName();
}

SharedPointer<CFontDesc> VectorViewBase::uiFont(double size)
{
    return makeOwned<CFontDesc>(fontName().c_str(), size, CFontDesc::kNormalFace);
}

SharedPointer<CFontDesc> VectorViewBase::uiFontBold(double size)
{
    return makeOwned<CFontDesc>(fontName().c_str(), size, CFontDesc::kBoldFace);
}

SharedPointer<CFontDesc> VectorViewBase::monoFont(double size)
{
    return makeOwned<CFontDesc>(kMonoFamily, size, CFontDesc::kNormalFace);
}

void VectorViewBase::applyFrameStyle(CFrame* frame)
{
    if (!frame)
        return;
    frame->setBackgroundColor(theme::frameBackground);
    frame->setFocusDrawingEnabled(false);
    frame->enableTooltips(false);
}

} // namespace kiv::gui

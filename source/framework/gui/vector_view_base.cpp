// VectorViewBase: the module-wide start and stop of the platform layer, the resource folder and the UI fonts.
#include "framework/gui/vector_view_base.h"

#include "framework/gui/theme.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/lib/platform/static_mutex.h"
#include "vstgui/vstgui_init.h"

#include <filesystem>
#include <mutex>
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

// Trivially destructible: a host may stop the toolkit from its exit-time clean-up, after the library's static
// destructors ran. Taken before the layer's own lock, never after it.
constinit VSTGUI::StaticMutex toolkitLock;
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
    // The choice holds while the start that made it runs, until its stop really happens.
    const uint64_t preferred = preferredStart.load(std::memory_order_acquire);
    return familyName(preferred != 0 && preferred == VSTGUI::runningLayerStart());
}

bool VectorViewBase::isToolkitInitialised()
{
    const std::lock_guard guard(toolkitLock);
    return toolkitInitialised;
}

void VectorViewBase::initialiseToolkit(void* moduleHandle)
{
    {
        const std::lock_guard guard(toolkitLock);
        if (toolkitInitialised)
            return;
    }
    // The search reads the file system: outside the lock. Whoever starts first, starts with its path.
    initialiseToolkitWithResources(moduleHandle, findResourcePath(moduleHandle));
}

void VectorViewBase::initialiseToolkitWithResources(void* moduleHandle, const std::string& resourcePath)
{
    const std::lock_guard guard(toolkitLock);
    if (toolkitInitialised)
        return;
    VSTGUI::init(moduleHandle);
    resolveFonts(resourcePath);
    toolkitInitialised = true;
}

void VectorViewBase::ensureToolkitInitialised(const std::string& resourcePath)
{
    const std::lock_guard guard(toolkitLock);
    resolveFonts(resourcePath);
}

void VectorViewBase::resolveFonts(const std::string& resourcePath)
{
    // Without a running platform layer there is nothing to ask; a later start resolves the family.
    const uint64_t start = VSTGUI::runningLayerStart();
    const IPlatformFactory* running = getPlatformFactoryPointer();
    if (start == 0 || !running || start == resolvedStart)
        return;
    // Noted before the work, so that a call from inside it never repeats it.
    resolvedStart = start;
    const IPlatformFactory& factory = *running;
    if (!resourcePath.empty())
        giveResourcePath(factory, resourcePath);
    const bool preferred = chooseUiFontFamily(factory) == kPreferredFamily;
    preferredStart.store(preferred ? start : 0, std::memory_order_release);
}

void VectorViewBase::shutdownToolkit()
{
    const std::lock_guard guard(toolkitLock);
    if (!toolkitInitialised)
        return;
    // With frames still open the layer stops when the last closes; the family stays theirs until then.
    VSTGUI::exit();
    toolkitInitialised = false;
}

void VectorViewBase::shutdownToolkitAtUnload()
{
    const std::lock_guard guard(toolkitLock);
    if (!toolkitInitialised)
        return;
    VSTGUI::exitAtUnload();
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

// VectorViewBase: the module-wide start and stop of the platform layer, the resource folder and the UI fonts.
#include "framework/gui/vector_view_base.h"

#include "framework/gui/theme.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/vstgui_init.h"

#ifdef _WIN32
#include "vstgui/win32/win32_factory.h"
#include <windows.h>
#else
#include "vstgui/x11/linux_factory.h"
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#endif

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{
constexpr const char* kPreferredFamily = "Roboto";
constexpr const char* kFallbackFamily = "Segoe UI";
constexpr const char* kMonoFamily = "Consolas";
} // namespace

std::string& VectorViewBase::fontName()
{
    // A function-local string, so font objects made before any start name the fallback family.
    static std::string name = kFallbackFamily;
    return name;
}

void VectorViewBase::initialiseToolkit(void* moduleHandle)
{
    if (toolkitInitialised)
        return;
    VSTGUI::init(moduleHandle);
    ensureToolkitInitialised(findResourcePath(moduleHandle));
    toolkitInitialised = true;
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
#ifdef _WIN32
    if (!resourcePath.empty() && factory.asWin32Factory())
        factory.asWin32Factory()->setResourceBasePath(resourcePath);
#else
    if (!resourcePath.empty() && factory.asLinuxFactory())
        factory.asLinuxFactory()->setResourcePath(resourcePath);
#endif
    fontName() = chooseUiFontFamily(factory);
}

void VectorViewBase::shutdownToolkit()
{
    if (!toolkitInitialised)
        return;
    VSTGUI::exit();
    fontsResolved = false;
    fontName() = kFallbackFamily;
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

#ifdef _WIN32

std::string VectorViewBase::findResourcePath(void* moduleHandle)
{
    wchar_t name[520];
    const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(moduleHandle), name, 520);
    if (length == 0)
        return {};
    std::wstring path(name, length);
    const auto slash = path.find_last_of(L"\\/");
    const std::wstring dir = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    std::wstring result = dir + L"..\\Resources\\";
    if (GetFileAttributesW((result + L"Fonts").c_str()) == INVALID_FILE_ATTRIBUTES)
        result = dir + L"Resources\\";
    const int size = WideCharToMultiByte(CP_UTF8, 0, result.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, result.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(size) - 1);
    return utf8;
}

#else

std::string VectorViewBase::findResourcePath(void* /*moduleHandle*/)
{
    // The handle from dlopen does not name the file; an address inside this module does.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&VectorViewBase::findResourcePath), &info) == 0 || !info.dli_fname)
        return {};
    return resourcePathForModuleFile(info.dli_fname);
}

#endif

std::string VectorViewBase::resourcePathForModuleFile(const std::string& moduleFile)
{
    if (moduleFile.empty())
        return {};
    const auto slash = moduleFile.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : moduleFile.substr(0, slash + 1);
    const std::string bundleResources = dir + "../Resources/";
#ifndef _WIN32
    std::error_code error;
    // Anything named "Fonts" counts, as on Windows; the path is left as it is, not normalised.
    if (std::filesystem::exists(bundleResources + "Fonts", error))
        return bundleResources;
#endif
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

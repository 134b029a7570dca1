// VectorViewBase on Windows: the module's file from GetModuleFileNameW, the search beside it, and the
// resource folder handed to Win32Factory as its resource base path.
#include "framework/gui/vector_view_base.h"

#include "framework/gui/resource_folder_win32.h"

#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/lib/platform/win32/window/win32_factory.h"

#include <windows.h>

namespace kiv::gui
{

std::string VectorViewBase::findResourcePath(void* moduleHandle)
{
    // A name that fills the buffer was cut short: read it again into a larger one rather than search beside a
    // truncated path (32767 characters is the longest path Windows has).
    std::wstring path(520, L'\0');
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(moduleHandle), path.data(),
                                                static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
        {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 4);
    }
    const std::wstring result = resourceFolderForModule(path);
    const int size = WideCharToMultiByte(CP_UTF8, 0, result.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, result.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(size) - 1);
    return utf8;
}

void VectorViewBase::giveResourcePath(const VSTGUI::IPlatformFactory& factory,
                                      const std::string& resourcePath)
{
    if (const auto* win32Factory = factory.asWin32Factory())
        win32Factory->setResourceBasePath(resourcePath);
}

} // namespace kiv::gui

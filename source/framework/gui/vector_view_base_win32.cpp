// VectorViewBase on Windows: the module's file from GetModuleFileNameW (made full when the loader answers it
// in the \\?\ form), and the resource folder handed to Win32Factory as its resource base path.
#include "framework/gui/vector_view_base.h"

#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/win32/win32_factory.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace kiv::gui
{

namespace
{
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

// A name in the \\?\ form, as the loader answers for a module loaded by one, is taken as it stands: ".." in
// it names a folder called "..". Such a name is made full (without its prefix, which goes back on after), so
// that the bundle's Resources folder is found; any other name is answered unchanged.
std::wstring fullIfLongForm(const std::wstring& path)
{
    if (path.rfind(kLongPrefix, 0) != 0)
        return path;
    const bool unc = path.rfind(kLongUncPrefix, 0) == 0;
    const std::wstring plain =
        unc ? L"\\\\" + path.substr(kLongUncPrefix.size()) : path.substr(kLongPrefix.size());
    const DWORD needed = GetFullPathNameW(plain.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(plain.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return path;
    full.resize(length);
    if (unc)
        return std::wstring(kLongUncPrefix) + full.substr(2);
    return std::wstring(kLongPrefix) + full;
}

// The bundle's Resources folder when it holds "Fonts", else the Resources folder beside the module.
std::wstring searchBeside(const std::wstring& moduleFile)
{
    const auto slash = moduleFile.find_last_of(L"\\/");
    const std::wstring dir = slash == std::wstring::npos ? std::wstring() : moduleFile.substr(0, slash + 1);
    std::wstring result = fullIfLongForm(dir + L"..\\Resources\\");
    if (GetFileAttributesW((result + L"Fonts").c_str()) == INVALID_FILE_ATTRIBUTES)
        result = dir + L"Resources\\";
    return result;
}

std::string utf8Of(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(size) - 1);
    return utf8;
}
} // namespace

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
    return utf8Of(searchBeside(path));
}

std::string VectorViewBase::resourcePathForModuleFile(const std::string& moduleFile)
{
    if (moduleFile.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, moduleFile.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, moduleFile.c_str(), -1, wide.data(), size);
    wide.resize(static_cast<size_t>(size) - 1);
    return utf8Of(searchBeside(wide));
}

void VectorViewBase::giveResourcePath(const VSTGUI::IPlatformFactory& factory,
                                      const std::string& resourcePath)
{
    if (const auto* win32Factory = factory.asWin32Factory())
        win32Factory->setResourceBasePath(resourcePath);
}

} // namespace kiv::gui

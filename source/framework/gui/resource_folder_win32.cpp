// The resource folder search on Windows, from the module's file name as the loader answers it.
#include "framework/gui/resource_folder_win32.h"

#include <windows.h>

#include <string_view>

namespace kiv::gui
{

namespace
{
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

// The system resolves ".." only in a name without the prefix, so the prefix comes off for GetFullPathNameW
// and goes back on after, for names longer than MAX_PATH. Any other name is answered unchanged.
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
    return unc ? std::wstring(kLongUncPrefix) + full.substr(2) : std::wstring(kLongPrefix) + full;
}
} // namespace

std::wstring resourceFolderForModule(const std::wstring& moduleFile)
{
    const auto slash = moduleFile.find_last_of(L"\\/");
    const std::wstring dir = slash == std::wstring::npos ? std::wstring() : moduleFile.substr(0, slash + 1);
    const std::wstring bundleResources = fullIfLongForm(dir + L"..\\Resources\\");
    // Anything named "Fonts" counts.
    if (GetFileAttributesW((bundleResources + L"Fonts").c_str()) != INVALID_FILE_ATTRIBUTES)
        return bundleResources;
    return dir + L"Resources\\";
}

} // namespace kiv::gui

// The resource folder search on Windows, from the module's file name as the loader answers it.
#include "framework/gui/resource_folder_win32.h"

#include <windows.h>

#include <string_view>

namespace kiv::gui
{

namespace
{
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";

bool startsWith(const std::wstring& text, std::wstring_view start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The length of the part that names the volume, with its last separator: "\\?\C:\", "\\?\Volume{GUID}\",
// "\\?\UNC\server\share\", "\\?\GLOBALROOT\Device\HarddiskVolume3\". Nothing above it is the bundle's.
std::size_t longFormRootLength(const std::wstring& path)
{
    int parts = 1;
    if (startsWith(path, L"\\\\?\\UNC\\") || startsWith(path, L"\\\\?\\GLOBALROOT\\"))
        parts = 3;
    std::size_t end = kLongPrefix.size();
    for (int part = 0; part < parts; ++part)
    {
        const std::size_t separator = path.find(L'\\', end);
        if (separator == std::wstring::npos)
            return path.size();
        end = separator + 1;
    }
    return end;
}

// "<dir>..\Resources\" for a plain name, where the system resolves "..". In the \\?\ form ".." is a folder's
// name, and the forms that name a volume rather than a drive turn relative once the prefix is off, so the
// parent is taken from the name itself: the loader gives the name full, without "." or ".." parts.
std::wstring bundleResources(const std::wstring& dir)
{
    if (!startsWith(dir, kLongPrefix))
        return dir + L"..\\Resources\\";
    const std::size_t root = longFormRootLength(dir);
    if (dir.size() <= root)
        return dir + L"Resources\\";
    const std::size_t parent = dir.rfind(L'\\', dir.size() - 2);
    return dir.substr(0, parent == std::wstring::npos || parent + 1 < root ? root : parent + 1) +
           L"Resources\\";
}
} // namespace

std::wstring resourceFolderForModule(const std::wstring& moduleFile)
{
    // In the \\?\ form only the backslash separates; '/' is part of a name.
    const bool longForm = startsWith(moduleFile, kLongPrefix);
    const auto slash = longForm ? moduleFile.rfind(L'\\') : moduleFile.find_last_of(L"\\/");
    const std::wstring dir = slash == std::wstring::npos ? std::wstring() : moduleFile.substr(0, slash + 1);
    const std::wstring candidate = bundleResources(dir);
    // Anything named "Fonts" counts.
    if (GetFileAttributesW((candidate + L"Fonts").c_str()) != INVALID_FILE_ATTRIBUTES)
        return candidate;
    return dir + L"Resources\\";
}

} // namespace kiv::gui

// UTF-8 and UTF-16 conversions with MultiByteToWideChar and WideCharToMultiByte.
#include "wide_string.h"

#include <windows.h>

namespace VSTGUI::Direct2D
{

// Converts in two calls, the first measuring the result and the second filling a string of that
// size. The explicit length keeps a terminator out of the count: "é" is two bytes and gives one
// unit.
std::wstring widen(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int length = static_cast<int>(utf8.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
    return wide;
}

std::string narrow(const std::wstring& utf16)
{
    if (utf16.empty())
        return {};
    const int length = static_cast<int>(utf16.size());
    // Measures in bytes, which can exceed the unit count: "€" is one unit and gives three bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

} // namespace VSTGUI::Direct2D

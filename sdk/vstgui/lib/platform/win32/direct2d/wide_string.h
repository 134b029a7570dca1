// UTF-8 and UTF-16 conversions for the Windows interfaces, which take wide strings.
#pragma once

#include <string>

namespace VSTGUI::Direct2D
{

/** Invalid sequences become U+FFFD, as MultiByteToWideChar makes them. */
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

} // namespace VSTGUI::Direct2D

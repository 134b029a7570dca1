// windowScaleFactor: the scale Windows asks of a window, its DPI over 96.
#pragma once

#include <windows.h>

namespace VSTGUI::Win32
{

/** GetDpiForWindow where the system has it (looked up at run time: Windows 10 1607 and later), else the
    screen's DPI as the process sees it; 1 for a handle that is no window. */
double windowScaleFactor(HWND window);

} // namespace VSTGUI::Win32

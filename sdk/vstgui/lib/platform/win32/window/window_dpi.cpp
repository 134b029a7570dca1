// windowScaleFactor: the scale Windows asks of a window, its DPI over 96.
#include "window_dpi.h"

namespace VSTGUI::Win32
{

namespace
{
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

GetDpiForWindowFunction getDpiForWindow()
{
    // A plain pointer: nothing to destroy at unload.
    static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

constexpr double kStandardDpi = 96.;
} // namespace

double windowScaleFactor(HWND window)
{
    if (window == nullptr || IsWindow(window) == 0)
        return 1.;
    UINT dpi = 0;
    if (const auto function = getDpiForWindow())
        dpi = function(window);
    if (dpi == 0)
    {
        // Before per-monitor DPI there is one DPI for the whole screen.
        if (HDC screen = GetDC(nullptr))
        {
            dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
            ReleaseDC(nullptr, screen);
        }
    }
    return dpi > 0 ? static_cast<double>(dpi) / kStandardDpi : 1.;
}

} // namespace VSTGUI::Win32

// Whether this session can show windows: a probe window is made, shown and destroyed.
#include "window_host/win32/display.h"

#include <windows.h>

namespace kiv::win32host
{

bool displayAvailable()
{
    static const bool available = []
    {
        if (GetSystemMetrics(SM_CXSCREEN) <= 0)
            return false;
        HWND probe = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP, 0, 0, 1,
                                     1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (probe == nullptr)
            return false;
        ShowWindow(probe, SW_SHOWNA);
        const bool shown = IsWindowVisible(probe) != 0;
        DestroyWindow(probe);
        return shown;
    }();
    return available;
}

} // namespace kiv::win32host

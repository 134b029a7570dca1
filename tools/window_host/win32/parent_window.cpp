// A host's top-level window on Windows, the parent into which a plug-in opens its editor.
#include "window_host/win32/parent_window.h"

namespace kiv::win32host
{

namespace
{
const wchar_t* parentClass(WNDPROC procedure)
{
    static const wchar_t* name = [procedure]
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = L"kiv.win32host.ParentWindow";
        RegisterClassExW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}
} // namespace

ParentWindow::ParentWindow(uint16_t width, uint16_t height, int16_t x, int16_t y)
{
    // A host's editor window: a top-level window whose client area is the given size.
    window = CreateWindowExW(0, parentClass(&ParentWindow::windowProcedure), L"kiv test host",
                             WS_POPUP | WS_CLIPCHILDREN, x, y, width, height, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        return;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Shown without activation: Wine waits two seconds for a window manager at the end of a window that was
    // ever active, and focus() activates the window only for the tests that type.
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
}

ParentWindow::~ParentWindow()
{
    if (window == nullptr)
        return;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

LRESULT CALLBACK ParentWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A host's shortcuts listen here.
    if (message == WM_KEYDOWN)
        if (auto* parent = reinterpret_cast<ParentWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            parent->pressedKeys.push_back(static_cast<WORD>(wParam & 0xffff));
    return DefWindowProcW(window, message, wParam, lParam);
}

bool ParentWindow::receivedKeyPress(WORD vk) const
{
    for (WORD pressed : pressedKeys)
        if (pressed == vk)
            return true;
    return false;
}

std::vector<HWND> ParentWindow::children() const
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        found.push_back(child);
    return found;
}

bool ParentWindow::windowExists(HWND other)
{
    return other != nullptr && IsWindow(other) != 0;
}

bool ParentWindow::geometry(HWND other, int16_t& x, int16_t& y, uint16_t& width, uint16_t& height)
{
    RECT bounds;
    if (!windowExists(other) || GetWindowRect(other, &bounds) == 0)
        return false;
    // The corners relative to the parent's client area, as X11 reports a window's place in its parent.
    POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    if (HWND parent = GetParent(other))
        MapWindowPoints(HWND_DESKTOP, parent, corners, 2);
    x = static_cast<int16_t>(corners[0].x);
    y = static_cast<int16_t>(corners[0].y);
    width = static_cast<uint16_t>(corners[1].x - corners[0].x);
    height = static_cast<uint16_t>(corners[1].y - corners[0].y);
    return true;
}

bool ParentWindow::isVisible(HWND other)
{
    return windowExists(other) && IsWindowVisible(other) != 0;
}

void ParentWindow::focus(HWND other) const
{
    SetForegroundWindow(window);
    SetFocus(other);
}

} // namespace kiv::win32host

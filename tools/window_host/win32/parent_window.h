// A host's top-level window on Windows, the parent into which a plug-in opens its editor.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace kiv::win32host
{

// A borderless window at a place on the screen, shown on return; destroyed with the object.
class ParentWindow
{
public:
    // At (x, y) on the screen: windows of tests that run together must not cover each other.
    ParentWindow(uint16_t width, uint16_t height, int16_t x = 0, int16_t y = 0);
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;
    ~ParentWindow();

    bool valid() const { return window != nullptr; }
    HWND id() const { return window; }
    // The window as a plug-in view's attached() receives it.
    void* handle() const { return window; }

    // The windows directly inside this one, in the system's order (top first).
    std::vector<HWND> children() const;
    // Whether a window of this handle exists.
    static bool windowExists(HWND other);
    // The size and position of a window relative to its parent's client area, or false when it is unknown.
    static bool geometry(HWND other, int16_t& x, int16_t& y, uint16_t& width, uint16_t& height);
    // Whether the window is visible (and its parents are).
    static bool isVisible(HWND other);
    // Gives the keyboard focus to a window, so that synthetic keys reach it.
    void focus(HWND other) const;
    // Whether a press of the key (a virtual key) has reached the window itself, typed to it or passed on by a
    // child, since it was made.
    bool receivedKeyPress(WORD vk) const;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;
    std::vector<WORD> pressedKeys;
};

} // namespace kiv::win32host

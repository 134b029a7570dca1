// Synthetic pointer and keyboard input through SendInput, as a user at the machine would give it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kiv::win32host
{

// Each call queues the input; the messages it causes arrive when the test's pump next runs.
class SyntheticInput
{
public:
    // Whether SendInput takes input in this session.
    bool available() const;

    // Moves the pointer to (x, y) in a window's client area.
    void moveTo(HWND window, int16_t x, int16_t y);
    // VK_LBUTTON, VK_MBUTTON or VK_RBUTTON.
    void pressButton(int button);
    void releaseButton(int button);
    // Turns the wheel by notches: positive away from the user (up), or to the right for the horizontal one.
    void wheel(int notches, bool horizontal = false);
    // Moves to (x, y) in the window, presses and releases a button there.
    void click(HWND window, int16_t x, int16_t y, int button = VK_LBUTTON);

    // Keys by virtual-key code; false when SendInput refuses.
    bool pressKey(WORD vk);
    bool releaseKey(WORD vk);
    bool tapKey(WORD vk);

private:
    bool send(INPUT& input);
};

} // namespace kiv::win32host

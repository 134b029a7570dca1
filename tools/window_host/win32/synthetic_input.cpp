// Synthetic pointer and keyboard input through SendInput.
#include "window_host/win32/synthetic_input.h"

namespace kiv::win32host
{

namespace
{
// The normalised absolute coordinate (0 to 65535 over the screen) that lands on the pixel. Rounded up, it
// maps back onto the pixel whether the system truncates coordinate * extent / 65536 or rounds it; rounded to
// the nearest, a truncating system would land half of the pixels one short.
LONG normalised(LONG pixel, int screenExtent)
{
    return static_cast<LONG>((static_cast<int64_t>(pixel) * 65536 + screenExtent - 1) / screenExtent);
}

DWORD buttonFlag(int button, bool press)
{
    switch (button)
    {
    case VK_RBUTTON:
        return press ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    case VK_MBUTTON:
        return press ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    default:
        return press ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
}

INPUT mouseInput(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}
} // namespace

bool SyntheticInput::available() const
{
    return GetSystemMetrics(SM_CXSCREEN) > 0;
}

bool SyntheticInput::send(INPUT& input)
{
    return SendInput(1, &input, sizeof(input)) == 1;
}

void SyntheticInput::moveTo(HWND window, int16_t x, int16_t y)
{
    POINT where{x, y};
    ClientToScreen(window, &where);
    INPUT input = mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    input.mi.dx = normalised(where.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = normalised(where.y, GetSystemMetrics(SM_CYSCREEN));
    send(input);
}

void SyntheticInput::pressButton(int button)
{
    INPUT input = mouseInput(buttonFlag(button, true));
    send(input);
}

void SyntheticInput::releaseButton(int button)
{
    INPUT input = mouseInput(buttonFlag(button, false));
    send(input);
}

void SyntheticInput::wheel(int notches, bool horizontal)
{
    INPUT input = mouseInput(horizontal ? MOUSEEVENTF_HWHEEL : MOUSEEVENTF_WHEEL);
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    send(input);
}

void SyntheticInput::click(HWND window, int16_t x, int16_t y, int button)
{
    moveTo(window, x, y);
    pressButton(button);
    releaseButton(button);
}

bool SyntheticInput::pressKey(WORD vk)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    return send(input);
}

bool SyntheticInput::releaseKey(WORD vk)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    return send(input);
}

bool SyntheticInput::tapKey(WORD vk)
{
    return pressKey(vk) && releaseKey(vk);
}

} // namespace kiv::win32host

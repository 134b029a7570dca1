// Screenshots of windows on Windows as rows of 32-bit pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace kiv::win32host
{

// A window's client area as 0xAARRGGBB pixels, row by row from the top; alpha is always 0xff.
struct WindowPixels
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// The window's contents now, as its device context shows them; empty (0 × 0) when the window is unknown or
// has no area.
WindowPixels captureWindow(HWND window);

} // namespace kiv::win32host

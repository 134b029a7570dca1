// Screenshots of windows on Windows: the client area copied from the window's device context.
#include "window_host/win32/window_capture.h"

namespace kiv::win32host
{

// Copies the client area with BitBlt into a 32-bit DIB section and reads the pixels straight from
// its memory. Every failure gives back the empty 0 × 0 result, so a caller tests the size.
WindowPixels captureWindow(HWND window)
{
    WindowPixels captured;
    RECT client;
    if (window == nullptr || IsWindow(window) == 0 || GetClientRect(window, &client) == 0 ||
        client.right <= 0 || client.bottom <= 0)
        return captured;
    const int width = client.right;
    const int height = client.bottom;
    HDC source = GetDC(window);
    if (source == nullptr)
        return captured;
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // Negative: rows from the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr)
    {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY) != 0)
        {
            // GDI may still hold the copy in its batch, and the bits are read here without GDI's
            // knowledge.
            GdiFlush();
            captured.width = width;
            captured.height = height;
            const auto* row = static_cast<const uint32_t*>(bits);
            // Rows of 32-bit pixels have no padding, so a 3 × 2 area is six consecutive values.
            captured.pixels.assign(row, row + static_cast<size_t>(width) * static_cast<size_t>(height));
            // GDI gives the top byte no dependable alpha: 0x00336699 becomes 0xff336699.
            for (auto& pixel : captured.pixels)
                pixel |= 0xff000000u;
        }
        // DeleteObject fails on a bitmap that is still selected into a device context.
        SelectObject(memory, previous);
    }
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return captured;
}

} // namespace kiv::win32host

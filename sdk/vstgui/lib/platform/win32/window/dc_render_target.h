// DcRenderTarget: the frame window's Direct2D target, bound to the device context of each WM_PAINT.
#pragma once

#include "../direct2d/com_ptr.h"

#include <d2d1.h>
#include <windows.h>

namespace VSTGUI::Win32
{

/** A DC render target rather than a window target: a window target on a child window shows nothing under
    Wine, the DC target shows the same on Windows and Wine. Its units are pixels (96 dots per inch). */
class DcRenderTarget
{
public:
    DcRenderTarget() = default;
    DcRenderTarget(const DcRenderTarget&) = delete;
    DcRenderTarget& operator=(const DcRenderTarget&) = delete;

    /** The target bound to the area of the device context, its (0, 0) at the area's top-left corner; null
        when Direct2D makes no target. Made on first use and kept for later paints; the frame binds it to its
        whole client area each time, so that its surface is only made anew when the window's size changes. */
    ID2D1RenderTarget* bind(HDC dc, const RECT& area);
    /** Drops the target: after EndDraw asked for a new one, or when the window goes. */
    void reset() { target.reset(); }

private:
    Direct2D::ComPtr<ID2D1DCRenderTarget> target;
};

} // namespace VSTGUI::Win32

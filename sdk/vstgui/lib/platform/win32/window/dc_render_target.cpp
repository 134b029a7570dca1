// DcRenderTarget: the frame window's Direct2D target, bound to the device context of each WM_PAINT.
#include "dc_render_target.h"

#include "../direct2d/direct2d_factories.h"

namespace VSTGUI::Win32
{

// Creates the render target once, then attaches it to the device context of each paint; a failed
// creation leaves it empty, so the next call tries again.
ID2D1RenderTarget* DcRenderTarget::bind(HDC dc, const RECT& area)
{
    if (!target)
    {
        ID2D1Factory* factory = Direct2D::d2dFactory();
        if (factory == nullptr)
            return nullptr;
        const D2D1_RENDER_TARGET_PROPERTIES properties = D2D1::RenderTargetProperties(
            D2D1_RENDER_TARGET_TYPE_DEFAULT,
            D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE), 96.f, 96.f);
        if (FAILED(factory->CreateDCRenderTarget(&properties, target.put())))
        {
            target.reset();
            return nullptr;
        }
    }
    // A failed binding returns null for this paint but keeps the target for the next one.
    if (FAILED(target->BindDC(dc, &area)))
        return nullptr;
    return target.get();
}

} // namespace VSTGUI::Win32

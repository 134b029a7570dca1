// createOffscreenDrawContext on Windows: a Direct2D context over a WIC bitmap that starts as the image and
// is copied back into it at endDraw. (Wine's Direct2D starts the target transparent instead, so there a
// partial paint leaves the rest of the image transparent.)
#include "../../../offscreen/offscreen_draw_context.h"
#include "direct2d_draw_context.h"
#include "direct2d_factories.h"

#include <d2d1.h>
#include <wincodec.h>

namespace VSTGUI
{

namespace
{
using Direct2D::ComPtr;

/** The bitmap and its render target, made before the context that draws through them. */
struct WicTarget
{
    ComPtr<IWICBitmap> bitmap;
    ComPtr<ID2D1RenderTarget> target;

    explicit WicTarget(OffscreenImage& image)
    {
        IWICImagingFactory* wic = Direct2D::wicFactory();
        ID2D1Factory* d2d = Direct2D::d2dFactory();
        const UINT width = static_cast<UINT>(image.getWidth());
        const UINT height = static_cast<UINT>(image.getHeight());
        const UINT stride = static_cast<UINT>(image.getStride());
        // The image's words are WIC's premultiplied BGRA byte for byte; drawing continues on what it holds.
        if (!wic || !d2d ||
            FAILED(wic->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppPBGRA, stride,
                                               stride * height, reinterpret_cast<BYTE*>(image.pixels()),
                                               bitmap.put())))
            return;
        const D2D1_RENDER_TARGET_PROPERTIES properties = D2D1::RenderTargetProperties(
            D2D1_RENDER_TARGET_TYPE_DEFAULT,
            D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.f, 96.f);
        // Wine answers DXGI_ERROR_UNSUPPORTED here when it has no X display.
        if (FAILED(d2d->CreateWicBitmapRenderTarget(bitmap.get(), &properties, target.put())))
            target.reset();
    }
};

class WicOffscreenContext final : private WicTarget, public Direct2D::Direct2DDrawContext
{
public:
    explicit WicOffscreenContext(OffscreenImage& image)
        : WicTarget(image),
          Direct2DDrawContext(WicTarget::target.get(), CRect(0, 0, image.getWidth(), image.getHeight())),
          image(image)
    {
    }
    ~WicOffscreenContext() noexcept override { endDraw(); }

    bool ready() const { return WicTarget::target.get() != nullptr; }

    /** Copies the bitmap into the image only when it ends a draw: the destructor's call after the owner's
     *  endDraw copies nothing, as the image may be gone or moved by then. */
    void endDraw() override
    {
        const bool wasDrawing = isDrawing();
        Direct2DDrawContext::endDraw();
        if (!wasDrawing || !bitmap)
            return;
        const UINT stride = static_cast<UINT>(image.getStride());
        bitmap->CopyPixels(nullptr, stride, stride * static_cast<UINT>(image.getHeight()),
                           reinterpret_cast<BYTE*>(image.pixels()));
    }

private:
    OffscreenImage& image;
};
} // namespace

std::unique_ptr<CDrawContext> createOffscreenDrawContext(OffscreenImage& image)
{
    auto context = std::make_unique<WicOffscreenContext>(image);
    if (!context->ready())
        return nullptr;
    return context;
}

} // namespace VSTGUI

// OffscreenPlatformFrame and the rendering of frames and views into images.
#include "offscreen_platform_frame.h"

#include "../cframe.h"
#include "offscreen_draw_context.h"

#include <cmath>

namespace VSTGUI
{

namespace
{
// Renders frames and views into images in memory instead of a window. invalidRect collects areas
// as a list and as their union, and updateNow passes the union to the callback, which draws into
// the kept image. renderFrame and renderView each draw into a new image. Drawing runs between
// beginDraw and endDraw, and the pixels are in the image once endDraw returns.
CCoord pixels(CCoord length)
{
    // The small subtraction absorbs rounding noise: 300.0000000001 stays 300, while 300.2 becomes
    // 301.
    return std::max(1., std::ceil(length - 1e-9));
}
} // namespace

OffscreenPlatformFrame::OffscreenPlatformFrame(IPlatformFrameCallback* frame, const CRect& pixelSize)
    : frame(frame), size(CRect(CPoint(), pixelSize.getSize())),
      image(static_cast<int32_t>(pixels(pixelSize.getWidth())),
            static_cast<int32_t>(pixels(pixelSize.getHeight())))
{
    invalidRect(size);
}

bool OffscreenPlatformFrame::invalidRect(const CRect& rect)
{
    CRect r(rect);
    r.bound(CRect(0, 0, image.getWidth(), image.getHeight()));
    // An area wholly outside the image is dropped and still reported as success.
    if (r.isEmpty())
        return true;
    invalidRects.push_back(r);
    invalid.unite(r);
    return true;
}

bool OffscreenPlatformFrame::setSize(const CRect& newPixelSize)
{
    size = CRect(CPoint(), newPixelSize.getSize());
    image = OffscreenImage(static_cast<int32_t>(pixels(size.getWidth())),
                           static_cast<int32_t>(pixels(size.getHeight())));
    // The new image is blank, so the old areas mean nothing and the whole surface is marked again.
    invalidRects.clear();
    invalid = CRect();
    return invalidRect(size);
}

bool OffscreenPlatformFrame::getSize(CRect& pixelSize) const
{
    pixelSize = size;
    return true;
}

bool OffscreenPlatformFrame::getGlobalPosition(CPoint& position) const
{
    position = CPoint();
    return true;
}

bool OffscreenPlatformFrame::updateNow()
{
    if (invalid.isEmpty() || !frame)
        return true;
    // A system that cannot draw now keeps the areas for a later update.
    auto context = createOffscreenDrawContext(image);
    if (!context)
        return false;
    // Taken and cleared before drawing, so areas that are marked while the frame draws stay for
    // the next update.
    const CRect area = invalid;
    invalid = CRect();
    invalidRects.clear();
    context->beginDraw();
    frame->platformDrawRect(context.get(), area);
    context->endDraw();
    return true;
}

CRect pictureSurface(const CView& view, double zoom)
{
    const CRect size = view.getViewSize();
    return CRect(0, 0, pixels(size.getWidth() * zoom), pixels(size.getHeight() * zoom));
}

void drawViewAtZoom(CDrawContext& context, CView& view, double zoom)
{
    const CRect size = view.getViewSize();
    // Moves the view's corner to the origin, then scales: for a view at (10, 20) and zoom 2, the
    // point (15, 25) lands on (10, 10). The object has to live until the drawing is done.
    CDrawContext::Transform transform(context,
                                      CGraphicsTransform().translate(-size.left, -size.top).scale(zoom));
    // The saved state keeps the clip from outlasting this call; the clip is in the view's own
    // coordinates because the transform is already active.
    context.saveGlobalState();
    context.setClipRect(size);
    view.drawRect(&context, size);
    context.restoreGlobalState();
}

OffscreenImage renderFrame(CFrame& frame)
{
    const CRect surface = pictureSurface(frame, 1.);
    OffscreenImage image(static_cast<int32_t>(surface.getWidth()), static_cast<int32_t>(surface.getHeight()));
    auto context = createOffscreenDrawContext(image);
    // The picture comes back transparent when nothing can be drawn; offscreenDrawingAvailable()
    // tells that case apart beforehand.
    if (!context)
        return image;
    context->beginDraw();
    frame.platformDrawRect(context.get(), surface);
    context->endDraw();
    return image;
}

OffscreenImage renderView(CView& view, double zoom, const CColor& background)
{
    const CRect surface = pictureSurface(view, zoom);
    OffscreenImage image(static_cast<int32_t>(surface.getWidth()), static_cast<int32_t>(surface.getHeight()));
    auto drawing = createOffscreenDrawContext(image);
    if (!drawing)
        return image;
    drawing->beginDraw();
    // A new image is already transparent, so a background with alpha 0 needs no fill. The fill is
    // in pixels, before the zoom applies, and so covers the rounded-up edge: a width of 10.5 at
    // zoom 1 fills 11.
    if (background.alpha != 0)
    {
        drawing->setFillColor(background);
        drawing->drawRect(surface, kDrawFilled);
    }
    drawViewAtZoom(*drawing, view, zoom);
    drawing->endDraw();
    return image;
}

} // namespace VSTGUI

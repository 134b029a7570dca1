// OffscreenPlatformFrame: a frame's platform half without a window; it collects invalid areas and renders
// images.
#pragma once

#include "../platform/iplatformframe.h"
#include "offscreen_image.h"

#include <vector>

namespace VSTGUI
{

class CDrawContext;
class CFrame;
class CView;

class OffscreenPlatformFrame : public IPlatformFrame
{
public:
    OffscreenPlatformFrame(IPlatformFrameCallback* frame, const CRect& pixelSize);

    PlatformType getPlatformType() const override { return PlatformType::kOffscreen; }
    bool invalidRect(const CRect& rect) override;
    bool setSize(const CRect& newPixelSize) override;
    bool getSize(CRect& pixelSize) const override;
    bool getGlobalPosition(CPoint& position) const override;
    /** Draws the invalid areas into the kept image; false, keeping them, when the system cannot draw. */
    bool updateNow() override;

    /** The image as the last update left it (the whole frame is invalid at first). */
    const OffscreenImage& getImage() const { return image; }
    /** The union of the areas marked since the last update; empty when nothing is marked. */
    const CRect& getInvalidRect() const { return invalid; }
    /** Every area marked since the last update, in order. */
    const std::vector<CRect>& getInvalidRects() const { return invalidRects; }

private:
    IPlatformFrameCallback* frame;
    CRect size;
    CRect invalid;
    std::vector<CRect> invalidRects;
    OffscreenImage image;
};

/** The pixels of a picture of the view at a zoom: its size × zoom, rounded up, at least 1 × 1. */
CRect pictureSurface(const CView& view, double zoom);
/** Draws the view (and its children) at a zoom with its top left at the context's origin, clipped to it. */
void drawViewAtZoom(CDrawContext& context, CView& view, double zoom);

/** Opens the frame offscreen when it is not open, draws all of it at its zoom and returns the picture. */
OffscreenImage renderFrame(CFrame& frame);
/** Draws one view (and its children) at a zoom into a picture of its size × zoom, on a background. */
OffscreenImage renderView(CView& view, double zoom, const CColor& background = kTransparentCColor);

} // namespace VSTGUI

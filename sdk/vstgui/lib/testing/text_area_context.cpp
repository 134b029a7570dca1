// TextAreaContext: text boxes in picture pixels, from the same drawing calls the pictures are made of.
#include "text_area_context.h"

#include "../cframe.h"
#include "../offscreen/offscreen_platform_frame.h"
#include "../platform/text_measure.h"

namespace VSTGUI
{

TextAreaContext::TextAreaContext(const CRect& surfaceRect, double scaleFactor)
    : CDrawContext(surfaceRect, scaleFactor)
{
}

void TextAreaContext::drawString(UTF8StringPtr string, const CPoint& point, bool)
{
    const auto& state = getCurrentState();
    // Without text or a font there is nothing to measure, so no area is noted.
    if (!string || !*string || !state.font)
        return;
    const CCoord size = fontSize(*state.font);
    // The point lies on the baseline: size 12 at (10,100) with a width of 30 gives the box
    // 10,88,40,104.
    CRect box(point.x, point.y - size, point.x + measureTextWidth(*state.font, string), point.y + size / 3.);
    getCurrentTransform().transform(box);
    // Scaling follows the transform; at a factor of 2 and no transform that box becomes
    // 20,176,80,208.
    box = CRect(box.left * getScaleFactor(), box.top * getScaleFactor(), box.right * getScaleFactor(),
                box.bottom * getScaleFactor());
    CRect clip = state.clipRect;
    clip.normalize();
    // The clip is scaled but not transformed, then cuts the box down to its visible part.
    box.bound(CRect(clip.left * getScaleFactor(), clip.top * getScaleFactor(), clip.right * getScaleFactor(),
                    clip.bottom * getScaleFactor()));
    // Text wholly outside the clip leaves an empty box and is dropped.
    if (!box.isEmpty())
        areas.push_back({string, box, state.fontColor});
}

CCoord TextAreaContext::getStringWidth(UTF8StringPtr string)
{
    const auto& state = getCurrentState();
    return (string && state.font) ? measureTextWidth(*state.font, string) : 0.;
}

std::vector<TextArea> collectTextAreas(CFrame& frame)
{
    const CRect surface = pictureSurface(frame, 1.);
    TextAreaContext context(surface);
    // The whole surface is passed as the area to redraw, so texts anywhere in the frame are
    // reached.
    frame.platformDrawRect(&context, surface);
    return context.getAreas();
}

std::vector<TextArea> collectTextAreas(CView& view, double zoom)
{
    TextAreaContext context(pictureSurface(view, zoom));
    drawViewAtZoom(context, view, zoom);
    return context.getAreas();
}

} // namespace VSTGUI

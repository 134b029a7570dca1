// The toolkit's small drawing routines: each is a fixed sequence of draw-context calls.
#include "framework/gui/drawing.h"

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{

SharedPointer<CGraphicsPath> roundRectPath(CDrawContext* context, const CRect& rect, double radius)
{
    // The context hands over its reference; the shared pointer releases it.
    return owned(context->createRoundRectGraphicsPath(rect, radius));
}

CRect circleRect(const CPoint& centre, double radius)
{
    // The centre lies midway between the edges: centre (10, 20) with radius 5 gives left 5, top
    // 15, right 15, bottom 25.
    return CRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
}

} // namespace

void prepareDrawContext(CDrawContext* context)
{
    // Non-integral mode keeps fractional coordinates from being rounded to whole pixels, which
    // matters for circles and for scaled editors.
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
}

void fillRoundRect(CDrawContext* context, const CRect& rect, double radius, const CColor& colour)
{
    auto path = roundRectPath(context, rect, radius);
    // The context may return no path; then nothing is drawn and its colours stay as they were.
    if (!path)
        return;
    context->setFillColor(colour);
    context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}

void strokeRoundRect(CDrawContext* context, const CRect& rect, double radius, const CColor& colour,
                     double width)
{
    auto path = roundRectPath(context, rect, radius);
    if (!path)
        return;
    // Colour, width and style live in the context and outlast this call, so each stroke routine
    // sets all three rather than rely on what was drawn before.
    context->setFrameColor(colour);
    context->setLineWidth(width);
    context->setLineStyle(kLineSolid);
    context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

void fillCircle(CDrawContext* context, const CPoint& centre, double radius, const CColor& colour)
{
    // The fill colour stays set afterwards, so a caller drawing directly on the context must set
    // its own.
    context->setFillColor(colour);
    context->drawEllipse(circleRect(centre, radius), kDrawFilled);
}

void strokeCircle(CDrawContext* context, const CPoint& centre, double radius, const CColor& colour,
                  double width)
{
    context->setFrameColor(colour);
    context->setLineWidth(width);
    context->setLineStyle(kLineSolid);
    context->drawEllipse(circleRect(centre, radius), kDrawStroked);
}

void drawRoundLine(CDrawContext* context, const CPoint& from, const CPoint& to, double width,
                   const CColor& colour)
{
    context->setFrameColor(colour);
    context->setLineWidth(width);
    // Round caps reach half the width past both ends: a line from x 0 to x 10 with width 4 covers
    // -2 to 12, so callers need to leave room for that.
    context->setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
    context->drawLine(from, to);
    // The plain solid style is put back, so that later direct drawing on the context does not
    // inherit the round caps.
    context->setLineStyle(kLineSolid);
}

void drawText(CDrawContext* context, const std::string& text, const CRect& rect, CHoriTxtAlign align,
              const SharedPointer<CFontDesc>& font, const CColor& colour)
{
    // Leaving before the setters keeps the context's font and font colour unchanged for an empty
    // text.
    if (text.empty())
        return;
    context->setFont(font);
    context->setFontColor(colour);
    // The last argument turns on antialiasing for the text; align places it horizontally within
    // rect.
    context->drawString(text.c_str(), rect, align, true);
}

} // namespace kiv::gui

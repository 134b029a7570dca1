// CDrawContext: state, state stack, transformations and the text placement that all back ends share.
#include "cdrawcontext.h"

namespace VSTGUI
{

// Keeps the current drawing state along with two separate stacks, one of saved states and one of
// accumulated transformations. Setters write into the current state; saving pushes a copy of it
// and restoring moves that copy back. Transformations are not part of the saved state, so each
// push needs its own pop. Drawing text in a rectangle works out a baseline point and passes it to
// the point form, which the back end supplies.
CDrawContext::Transform::Transform(CDrawContext& context, const CGraphicsTransform& t)
    : context(context), pushed(!t.isInvariant())
{
    if (pushed)
        context.pushTransform(t);
}

CDrawContext::Transform::~Transform() noexcept
{
    if (pushed)
        context.popTransform();
}

CDrawContext::CDrawContext(const CRect& surfaceRect, double scaleFactor)
    : surfaceRect(surfaceRect), scaleFactor(scaleFactor)
{
    currentState.clipRect = surfaceRect;
    currentState.font = kSystemFont;
    // The bottom entry has to exist before any push or query, because both read
    // transformStack.back().
    transformStack.emplace_back();
}

CDrawContext::~CDrawContext() noexcept = default;

void CDrawContext::drawLines(const LineList& lines)
{
    for (const auto& line : lines)
        drawLine(line);
}

void CDrawContext::drawString(UTF8StringPtr string, const CRect& r, const CHoriTxtAlign hAlign,
                              bool antialias)
{
    if (!string || !currentState.font)
        return;
    // The baseline sits half a cap height below the middle of the rectangle, so capitals are centred.
    CRect rect(r);
    const CCoord capHeight = getCurrentFontCapHeight();
    // With height 20 and cap height 8, the baseline moves up by 10 - 4 = 6. Without a cap height,
    // half the font size stands in and the text sits one unit lower: size 12 gives 10 - 6 - 1 = 3.
    if (capHeight > 0.)
        rect.bottom -= (rect.getHeight() / 2. - capHeight / 2.);
    else
        rect.bottom -= (rect.getHeight() / 2. - currentState.font->getSize() / 2.) - 1.;
    // Left-aligned text skips the measuring. A string 40 wide centred in 0..100 starts at 50 - 20
    // = 30; one wider than the rectangle starts left of it.
    if (hAlign != kLeftText)
    {
        const CCoord width = getStringWidth(string);
        if (hAlign == kRightText)
            rect.left = rect.right - width;
        else
            rect.left = rect.left + rect.getWidth() / 2. - width / 2.;
    }
    drawString(string, CPoint(rect.left, rect.bottom), antialias);
}

CGraphicsPath* CDrawContext::createGraphicsPath()
{
    return new CGraphicsPath();
}

CGraphicsPath* CDrawContext::createRoundRectGraphicsPath(const CRect& size, CCoord radius)
{
    auto* path = createGraphicsPath();
    if (path)
        path->addRoundRect(size, radius);
    return path;
}

void CDrawContext::setLineStyle(const CLineStyle& style)
{
    currentState.lineStyle = style;
}
void CDrawContext::setLineWidth(CCoord width)
{
    currentState.frameWidth = width;
}
void CDrawContext::setDrawMode(CDrawMode mode)
{
    currentState.drawMode = mode;
}
void CDrawContext::setFillColor(const CColor& color)
{
    currentState.fillColor = color;
}
void CDrawContext::setFrameColor(const CColor& color)
{
    currentState.frameColor = color;
}
void CDrawContext::setFontColor(const CColor& color)
{
    currentState.fontColor = color;
}
void CDrawContext::setGlobalAlpha(float newAlpha)
{
    currentState.globalAlpha = newAlpha;
}

void CDrawContext::setFont(const CFontRef font, const CCoord& size, const int32_t& style)
{
    if (!font)
        return;
    if (size == 0 && style == -1)
    {
        currentState.font = font;
        return;
    }
    // Size and style are changed on a private copy, since the caller's font object may be shared
    // with other users.
    auto copy = makeOwned<CFontDesc>(*font);
    if (size != 0)
        copy->setSize(size);
    if (style != -1)
        copy->setStyle(style);
    currentState.font = copy;
}

void CDrawContext::setClipRect(const CRect& clip)
{
    currentState.clipRect = clip;
    // Transforming can swap edges, for instance under a negative scale, hence the normalize. The
    // new clip replaces the old one and is not intersected with it.
    getCurrentTransform().transform(currentState.clipRect);
    currentState.clipRect.normalize();
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    clip = currentState.clipRect;
    getCurrentTransform().inverse().transform(clip);
    clip.normalize();
    return clip;
}

void CDrawContext::resetClipRect()
{
    currentState.clipRect = surfaceRect;
}

void CDrawContext::saveGlobalState()
{
    stateStack.push_back(currentState);
}

void CDrawContext::restoreGlobalState()
{
    if (stateStack.empty())
        return;
    currentState = std::move(stateStack.back());
    stateStack.pop_back();
}

void CDrawContext::pushTransform(const CGraphicsTransform& t)
{
    // Each entry holds the whole product so far, so popping restores the previous mapping without
    // computing an inverse.
    transformStack.push_back(transformStack.back() * t);
}

void CDrawContext::popTransform()
{
    // The entry made by the constructor stays, so surplus pops do nothing.
    if (transformStack.size() > 1)
        transformStack.pop_back();
}

const CGraphicsTransform& CDrawContext::getCurrentTransform() const
{
    return transformStack.back();
}

} // namespace VSTGUI

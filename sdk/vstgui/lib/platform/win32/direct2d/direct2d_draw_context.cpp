// Direct2DDrawContext: shapes, paths and text drawn with Direct2D under the context's clip, transform and
// draw mode, in the same geometry as the cairo context.
#include "direct2d_draw_context.h"

#include "direct2d_factories.h"
#include "path_geometry.h"
#include "text_format.h"

#include "../../../pixel_alignment.h"
#include "../../../platform/text_measure.h"

#include <d2d1.h>
#include <dwrite.h>

#include <cmath>
#include <vector>

namespace VSTGUI::Direct2D
{

namespace
{
// Direct2D multiplies points as row vectors, so the two off-diagonal terms change places: m21 goes
// in second and m12 third.
D2D1_MATRIX_3X2_F toMatrix(const CGraphicsTransform& t)
{
    return D2D1::Matrix3x2F(static_cast<FLOAT>(t.m11), static_cast<FLOAT>(t.m21), static_cast<FLOAT>(t.m12),
                            static_cast<FLOAT>(t.m22), static_cast<FLOAT>(t.dx), static_cast<FLOAT>(t.dy));
}

D2D1_CAP_STYLE capOf(LineCap cap)
{
    switch (cap)
    {
    case kLineCapRound:
        return D2D1_CAP_STYLE_ROUND;
    case kLineCapSquare:
        return D2D1_CAP_STYLE_SQUARE;
    default:
        return D2D1_CAP_STYLE_FLAT;
    }
}

D2D1_LINE_JOIN joinOf(LineJoin join)
{
    switch (join)
    {
    case kLineJoinRound:
        return D2D1_LINE_JOIN_ROUND;
    case kLineJoinBevel:
        return D2D1_LINE_JOIN_BEVEL;
    default:
        return D2D1_LINE_JOIN_MITER;
    }
}
} // namespace

/** One drawing operation's target state: the clip, the transformation and the antialiasing; the clip is
 *  taken off again after. */
class Direct2DDrawContext::DrawBlock
{
public:
    // Sets up the target for one operation. With an empty clip or no target it stops early, pushes
    // nothing and leaves the transformations at their defaults, so callers must ask ok() before
    // they draw.
    explicit DrawBlock(Direct2DDrawContext& context) : context(context), target(context.target.get())
    {
        const auto& state = context.getCurrentState();
        CRect clip = state.clipRect;
        clip.normalize();
        empty = clip.isEmpty() || !target;
        if (empty)
            return;
        const double scale = context.getScaleFactor();
        // A user point goes through the current transformation first and the scale factor second:
        // at a scale factor of 2, a translation by 10 units moves it 20 pixels.
        device = CGraphicsTransform().scale(scale) * context.getCurrentTransform();
        // The clip is given in the surface's units, so only the scale applies to it.
        target->SetTransform(D2D1::Matrix3x2F::Scale(static_cast<FLOAT>(scale), static_cast<FLOAT>(scale)));
        // Direct2D applies the transformation in force at the push to the clip rectangle, so the
        // scale must be set before this call and the full device transformation only after it.
        target->PushAxisAlignedClip(D2D1::RectF(static_cast<FLOAT>(clip.left), static_cast<FLOAT>(clip.top),
                                                static_cast<FLOAT>(clip.right),
                                                static_cast<FLOAT>(clip.bottom)),
                                    D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
        target->SetTransform(toMatrix(device));
        integral = state.drawMode.integralMode();
        // Only align() in integral mode reads the inverse, so other modes skip the work.
        if (integral)
            fromDevice = device.inverse();
        antialias = state.drawMode.antiAliasing();
        target->SetAntialiasMode(antialias ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE : D2D1_ANTIALIAS_MODE_ALIASED);
    }
    // Direct2D wants every pushed clip popped before EndDraw, so the pop follows the same flag
    // that decided the push.
    ~DrawBlock()
    {
        if (!empty)
            target->PopAxisAlignedClip();
    }
    DrawBlock(const DrawBlock&) = delete;
    DrawBlock& operator=(const DrawBlock&) = delete;

    bool ok() const { return !empty; }
    bool antialiased() const { return antialias; }
    /** User coordinates to target pixels. */
    const CGraphicsTransform& deviceTransform() const { return device; }

    /** In integral mode, a point moved to the device pixel grid (pixel centres for odd stroke widths). */
    CPoint align(const CPoint& p, bool forStroke) const
    {
        if (!integral)
            return p;
        // The grid exists only in target pixels, so the point goes there, is aligned, and comes
        // back to user coordinates; the target's transformation then carries it onto the grid
        // again.
        CPoint q(p);
        device.transform(q);
        // The stroke width is also given in pixels: a frame width of 1.5 at a scale of 2 is 3
        // pixels, an odd width. Fills pass 0.
        const double width = forStroke ? context.getCurrentState().frameWidth * device.m11 : 0.;
        q = alignToDevicePixels(q, width);
        return fromDevice.transform(q);
    }

private:
    Direct2DDrawContext& context;
    // Borrowed: the context's own reference keeps the target alive while the block exists.
    ID2D1RenderTarget* target;
    CGraphicsTransform device;
    /** Target pixels to user coordinates, kept for integral mode's points. */
    CGraphicsTransform fromDevice;
    bool empty{false};
    bool integral{true};
    bool antialias{false};
};

// Adds a reference of its own to the target, so the caller still has to release the one it holds.
Direct2DDrawContext::Direct2DDrawContext(ID2D1RenderTarget* target, const CRect& surfaceRect,
                                         double scaleFactor)
    : CDrawContext(surfaceRect, scaleFactor), target(ComPtr<ID2D1RenderTarget>::share(target))
{
}

// Closes a drawing that was left open, so that BeginDraw gets its EndDraw before the target's
// reference is dropped.
Direct2DDrawContext::~Direct2DDrawContext() noexcept
{
    if (drawing)
        endDraw();
}

void Direct2DDrawContext::beginDraw()
{
    // A repeated call does nothing, because Direct2D does not allow BeginDraw to nest.
    if (!target || drawing)
        return;
    target->BeginDraw();
    target->SetTransform(D2D1::Matrix3x2F::Identity());
    drawing = true;
}

void Direct2DDrawContext::endDraw()
{
    if (!target || !drawing)
        return;
    // Cleared whatever EndDraw answers, so a failed drawing still counts as ended and the
    // destructor does not end it twice.
    drawing = false;
    endDrawResult = static_cast<int32_t>(target->EndDraw());
}

// Each call recolours the same brush, so a returned pointer has to be used before the next call.
// The alphas multiply: a colour at 0.5 under a global alpha of 0.5 is painted at 0.25.
ID2D1SolidColorBrush* Direct2DDrawContext::brush(const CColor& colour)
{
    const float alpha = static_cast<float>(colour.normAlpha()) * getCurrentState().globalAlpha;
    const D2D1_COLOR_F value =
        D2D1::ColorF(static_cast<FLOAT>(colour.normRed()), static_cast<FLOAT>(colour.normGreen()),
                     static_cast<FLOAT>(colour.normBlue()), alpha);
    if (solidBrush)
        solidBrush->SetColor(value);
    else if (FAILED(target->CreateSolidColorBrush(value, solidBrush.put())))
        solidBrush.reset();
    return solidBrush.get();
}

// Keeps the last stroke style made and compares it with the current line style, since a Direct2D
// stroke style cannot be changed once created. The context keeps the reference; callers must not
// release the pointer.
ID2D1StrokeStyle* Direct2DDrawContext::strokeStyle()
{
    const auto& style = getCurrentState().lineStyle;
    if (stroke && strokeFor == style)
        return stroke.get();
    ID2D1Factory* factory = d2dFactory();
    if (!factory)
        return nullptr;
    // Direct2D's dash lengths are in units of the line width already, as CLineStyle's are.
    std::vector<FLOAT> dashes;
    for (auto length : style.getDashLengths())
        dashes.push_back(static_cast<FLOAT>(length));
    const D2D1_STROKE_STYLE_PROPERTIES properties = D2D1::StrokeStyleProperties(
        capOf(style.getLineCap()), capOf(style.getLineCap()), capOf(style.getLineCap()),
        joinOf(style.getLineJoin()), 10.f, dashes.empty() ? D2D1_DASH_STYLE_SOLID : D2D1_DASH_STYLE_CUSTOM,
        static_cast<FLOAT>(style.getDashPhase()));
    // Without a style of its own the line is drawn solid; the next stroke tries again.
    if (FAILED(factory->CreateStrokeStyle(properties, dashes.empty() ? nullptr : dashes.data(),
                                          static_cast<UINT32>(dashes.size()), stroke.put())))
    {
        stroke.reset();
        return nullptr;
    }
    // Recorded only after success, so strokeFor describes the style in `stroke` whenever there is
    // one.
    strokeFor = style;
    return stroke.get();
}

// Fills before it strokes, so the inner half of the frame line lies over the fill. This order also
// suits the shared brush, which takes the frame colour only once the fill call has been made.
void Direct2DDrawContext::paint(ID2D1Geometry* geometry, CDrawStyle style)
{
    if (!geometry)
        return;
    const auto& state = getCurrentState();
    // Without a brush (the target could not make one) there is nothing to paint with.
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
    {
        if (auto* fill = brush(state.fillColor))
            target->FillGeometry(geometry, fill);
    }
    if (style == kDrawStroked || style == kDrawFilledAndStroked)
    {
        if (auto* frame = brush(state.frameColor))
            target->DrawGeometry(geometry, frame, static_cast<FLOAT>(state.frameWidth), strokeStyle());
    }
}

void Direct2DDrawContext::drawLine(const LinePair& line)
{
    DrawBlock block(*this);
    if (!block.ok())
        return;
    // Both ends are aligned for the frame width, as a line has no fill to consider.
    const PointList points{block.align(line.first, true), block.align(line.second, true)};
    auto geometry = createPolygonGeometry(d2dFactory(), points, false);
    paint(geometry.get(), kDrawStroked);
}

void Direct2DDrawContext::drawPolygon(const PointList& points, const CDrawStyle drawStyle)
{
    if (points.empty())
        return;
    DrawBlock block(*this);
    if (!block.ok())
        return;
    // A shape that is filled and stroked is aligned for its stroke, and both passes then use the
    // same geometry, so fill and frame stay together.
    const bool strokeIt = drawStyle != kDrawFilled;
    PointList aligned;
    aligned.reserve(points.size());
    for (const auto& p : points)
        aligned.push_back(block.align(p, strokeIt));
    auto geometry = createPolygonGeometry(d2dFactory(), aligned, false);
    paint(geometry.get(), drawStyle);
}

void Direct2DDrawContext::drawRect(const CRect& rect, const CDrawStyle drawStyle)
{
    DrawBlock block(*this);
    if (!block.ok())
        return;
    CRect r(rect);
    r.normalize();
    const bool strokeIt = drawStyle != kDrawFilled;
    // The two corners are aligned separately, so in integral mode all four edges land on the grid;
    // the size may change slightly with them.
    const CPoint tl = block.align(r.getTopLeft(), strokeIt);
    const CPoint br = block.align(r.getBottomRight(), strokeIt);
    CGraphicsPath path;
    path.addRect(CRect(tl.x, tl.y, br.x, br.y));
    auto geometry = createPathGeometry(d2dFactory(), path, nullptr, false);
    paint(geometry.get(), drawStyle);
}

void Direct2DDrawContext::drawEllipse(const CRect& rect, const CDrawStyle drawStyle)
{
    DrawBlock block(*this);
    if (!block.ok())
        return;
    CRect r(rect);
    r.normalize();
    // An ellipse without width or height draws nothing, not even a stroke. Its rectangle is not
    // aligned, in integral mode either.
    if (r.getWidth() <= 0. || r.getHeight() <= 0.)
        return;
    CGraphicsPath path;
    path.addEllipse(r);
    auto geometry = createPathGeometry(d2dFactory(), path, nullptr, false);
    paint(geometry.get(), drawStyle);
}

void Direct2DDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                                           CGraphicsTransform* transformation)
{
    if (!path || path->isEmpty())
        return;
    DrawBlock block(*this);
    if (!block.ok())
        return;
    // The path's own transformation moves its points, not the line width.
    auto geometry = createPathGeometry(d2dFactory(), *path, transformation, mode == kPathFilledEvenOdd);
    // Both filled modes paint alike here; the even-odd rule was already given to the geometry.
    paint(geometry.get(), mode == kPathStroked ? kDrawStroked : kDrawFilled);
}

void Direct2DDrawContext::drawString(UTF8StringPtr string, const CPoint& point, bool antialias)
{
    const auto& state = getCurrentState();
    if (!string || !*string || !state.font)
        return;
    DrawBlock block(*this);
    if (!block.ok())
        return;
    // Under a plain scale the text is laid out at its size on the device, so glyphs are placed on device
    // pixels (Wine places each glyph on a whole unit of the layout's own space).
    const CGraphicsTransform& device = block.deviceTransform();
    CPoint origin(point);
    SharedPointer<CFontDesc> font = state.font;
    // Needs an equal, positive scale on both axes with no rotation or skew. A 12 unit font under a
    // scale of 1.5 is then laid out at 18, and the origin is moved to pixels to match. Other
    // transformations keep the user size and leave the scaling to the target.
    if (device.m12 == 0. && device.m21 == 0. && device.m11 > 0. && device.m11 == device.m22)
    {
        // A copy, because setSize on the state's own font would change it for whoever else shares
        // it.
        font = makeOwned<CFontDesc>(*state.font);
        font->setSize(fontSize(*state.font) * device.m11);
        device.transform(origin);
        // Font size and origin already contain the scale, so leaving the device transformation set
        // would apply it twice. The clip was fixed when it was pushed and does not move.
        target->SetTransform(D2D1::Matrix3x2F::Identity());
    }
    auto layout = createTextLayout(*font, string);
    auto* colour = brush(state.fontColor);
    if (!layout || !colour)
        return;
    // Text smoothing follows the caller's argument, not the draw mode that DrawBlock applied to
    // shapes.
    target->SetTextAntialiasMode(antialias ? D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE
                                           : D2D1_TEXT_ANTIALIAS_MODE_ALIASED);
    // The given point lies on the baseline, while DrawTextLayout wants the layout's top: with y at
    // 30 and a baseline 11 below the top, the layout starts at 19.
    const FLOAT top = static_cast<FLOAT>(origin.y - layoutBaseline(layout.get()));
    target->DrawTextLayout(D2D1::Point2F(static_cast<FLOAT>(origin.x), top), layout.get(), colour,
                           D2D1_DRAW_TEXT_OPTIONS_NO_SNAP);
}

CCoord Direct2DDrawContext::getStringWidth(UTF8StringPtr string)
{
    const auto& state = getCurrentState();
    return state.font ? measureTextWidth(*state.font, string) : 0.;
}

CCoord Direct2DDrawContext::getCurrentFontCapHeight()
{
    const auto& state = getCurrentState();
    // Without a font the answer is -1, which no real cap height can be, whereas getStringWidth
    // answers 0.
    return state.font ? fontCapHeight(*state.font) : -1.;
}

} // namespace VSTGUI::Direct2D

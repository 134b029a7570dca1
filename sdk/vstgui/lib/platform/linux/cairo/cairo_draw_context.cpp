// CairoDrawContext: shapes, paths and text drawn with cairo under the context's clip, transform and draw
// mode.
#include "cairo_draw_context.h"

#include "coverage_cache.h"
#include "text_layout.h"

#include "../../../pixel_alignment.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace VSTGUI::Cairo
{

/** One drawing operation's cairo state: the clip, the transformation and the antialiasing; restored after. */
class CairoDrawContext::DrawBlock
{
public:
    // Sets the state up in a fixed order: the clip under the scale factor alone, then the user's
    // transformation on top. The clip therefore stays in untransformed coordinates however the
    // drawing is rotated or moved; at scale 2 a clip from 10 to 50 covers device pixels 20 to 100.
    explicit DrawBlock(CairoDrawContext& context) : context(context), cr(context.cr)
    {
        // cairo can only narrow a clip, so the next operation gets a wider one only because the
        // destructor restores this saved state. The current path is not part of what cairo saves.
        cairo_save(cr);
        const auto& state = context.getCurrentState();
        CRect clip = state.clipRect;
        clip.normalize();
        // An empty clip still runs through the rest of the set-up, so that save and restore stay
        // paired.
        empty = clip.isEmpty();
        cairo_identity_matrix(cr);
        cairo_scale(cr, context.getScaleFactor(), context.getScaleFactor());
        cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
        cairo_clip(cr);
        const auto& t = context.getCurrentTransform();
        cairo_matrix_t m;
        // cairo takes the matrix column by column (xx, yx, xy, yy), hence m21 before m12.
        cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
        cairo_transform(cr, &m);
        integral = state.drawMode.integralMode();
        // Set after the clip was made, so it governs the shapes drawn in the block and not the
        // clip's own edges.
        cairo_set_antialias(cr, state.drawMode.antiAliasing() ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
    }
    ~DrawBlock() { cairo_restore(cr); }
    DrawBlock(const DrawBlock&) = delete;
    DrawBlock& operator=(const DrawBlock&) = delete;

    // Callers ask this before they add to the path: a path left behind would survive the restore
    // and join the next shape.
    bool ok() const { return !empty; }

    /** In integral mode, a point moved to the device pixel grid (pixel centres for odd stroke widths). */
    CPoint align(const CPoint& p, bool forStroke) const
    {
        // The grid exists only in device space, so the point goes there, is snapped and comes
        // back. At scale 1 with a stroke of width 1, (10.2, 5.7) becomes (10.5, 5.5). At scale 2
        // the same stroke is 2 pixels wide, so device (20.4, 11.4) snaps to (20, 11), which is
        // (10, 5.5) for the user.
        if (!integral)
            return p;
        double x = p.x;
        double y = p.y;
        cairo_user_to_device(cr, &x, &y);
        double width = 0.;
        if (forStroke)
        {
            width = context.getCurrentState().frameWidth;
            double wy = 0.;
            // Converted as a distance, so the scale counts and the translation does not. Fills
            // keep the width of 0 and land on whole pixels.
            cairo_user_to_device_distance(cr, &width, &wy);
        }
        const CPoint q = alignToDevicePixels({x, y}, width);
        x = q.x;
        y = q.y;
        cairo_device_to_user(cr, &x, &y);
        return {x, y};
    }

    void setSource(const CColor& c) const
    {
        // The two opacities multiply: a half transparent colour under a global alpha of 0.5 is
        // painted at 0.25.
        const double alpha = c.normAlpha() * context.getCurrentState().globalAlpha;
        cairo_set_source_rgba(cr, c.normRed(), c.normGreen(), c.normBlue(), alpha);
    }

    void applyLineStyle() const
    {
        const auto& state = context.getCurrentState();
        const auto& style = state.lineStyle;
        // cairo applies the width through the matrix in force when it strokes, so the block's own
        // matrix must be back in place by then.
        cairo_set_line_width(cr, state.frameWidth);
        switch (style.getLineCap())
        {
        case kLineCapRound:
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            break;
        case kLineCapSquare:
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
            break;
        default:
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            break;
        }
        switch (style.getLineJoin())
        {
        case kLineJoinRound:
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            break;
        case kLineJoinBevel:
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
            break;
        default:
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            break;
        }
        // Dash lengths are in units of the line width.
        const auto& lengths = style.getDashLengths();
        if (lengths.empty())
        {
            // A count of zero turns dashing off and gives a solid line.
            cairo_set_dash(cr, nullptr, 0, 0.);
            return;
        }
        std::vector<double> dashes;
        dashes.reserve(lengths.size());
        for (auto l : lengths)
            dashes.push_back(l * state.frameWidth);
        // With a width of 3, lengths {2, 1} become {6, 3} and a phase of 1 becomes 3. cairo copies
        // the array, so the local vector may go.
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()),
                       style.getDashPhase() * state.frameWidth);
    }

    /** keep: whether the shape's coverage may be kept between paints (not for rectangles, which cairo
     *  fills directly at the cost of a copy). */
    void fillAndStroke(CDrawStyle style, bool preserveForStroke = true, bool keep = true) const
    {
        // The fill comes first so that the stroke lies over its edge. A shape that is both filled
        // and stroked is filled by cairo directly, keeping the path for the stroke; a lone fill,
        // and any stroke, tries the coverage cache first when keep is set and falls back to cairo
        // when paint answers false.
        const auto& state = context.getCurrentState();
        if (style == kDrawFilled || style == kDrawFilledAndStroked)
        {
            setSource(state.fillColor);
            if (style == kDrawFilledAndStroked && preserveForStroke)
                cairo_fill_preserve(cr);
            else if (style == kDrawFilledAndStroked || !keep || !CoverageCache::instance().paint(cr, false))
                cairo_fill(cr);
        }
        if (style == kDrawStroked || style == kDrawFilledAndStroked)
        {
            setSource(state.frameColor);
            applyLineStyle();
            if (!keep || !CoverageCache::instance().paint(cr, true))
                cairo_stroke(cr);
        }
    }

private:
    CairoDrawContext& context;
    // The context's own handle, borrowed for the block; the context destroys it.
    cairo_t* cr;
    bool empty{false};
    bool integral{true};
};

namespace
{

/** Whether the polyline turns so little at b that every join lies within a hair of the curve, and bends so
 *  gently that the inner side of a line of half width h never folds back: within 0.05 rad (a round join
 *  then lies within h (1 - cos 0.025), under 0.002 of a pixel for lines up to 10 pixels wide, of the
 *  outline's corner), and with both segments longer than twice the inner side's shift. */
bool gentleTurn(const CPoint& a, const CPoint& b, const CPoint& c, double h)
{
    // An upper bound on the sine of the turn. The comparison below is made on squares, which
    // spares a root and the sign of the cross product.
    constexpr double kMaxSine = 0.05;
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double vx = c.x - b.x, vy = c.y - b.y;
    const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy;
    const double dot = ux * vx + uy * vy;
    const double cross = ux * vy - uy * vx;
    // With h = 5 and a sine of 0.05 this is 0.5, so both segments must be longer than half a unit.
    const double shift = 2. * h * std::fabs(cross) / std::sqrt(uu * vv);
    // The positive dot product rejects reversals, whose sine is small too. It also rejects
    // repeated points, where it is 0, and so keeps zero-length segments away from unitNormal's
    // division.
    return dot > 0. && cross * cross <= kMaxSine * kMaxSine * uu * vv && shift * shift < std::min(uu, vv);
}

/** The left normal of the segment from a to b, of unit length. */
CPoint unitNormal(const CPoint& a, const CPoint& b)
{
    // From (0, 0) to (3, 4) the result is (-0.8, 0.6). The points must differ, or the length
    // divided by is zero.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    return {-dy / length, dx / length};
}

/** The outline of a stroke of half width h along a gently turning polyline, with round or flat ends, as one
 *  closed path: the same area as the stroke within a hair, which cairo fills for a fraction of what stroking
 *  the many joins costs it. */
void addStrokeOutline(cairo_t* cr, const std::vector<CPoint>& p, double h, bool roundCaps)
{
    // The path runs along one side to the last point, around or across the end, back along the
    // other side and across the start. It needs at least two points, and turns that gentleTurn has
    // accepted: in a full reversal the two normals would cancel and the corner would have no
    // finite place.
    const size_t n = p.size();
    std::vector<CPoint> offsets(n);
    CPoint previous = unitNormal(p[0], p[1]);
    offsets[0] = previous;
    for (size_t i = 1; i + 1 < n; ++i)
    {
        const CPoint next = unitNormal(p[i], p[i + 1]);
        // The corner where the two offset lines meet: along the mean normal, 1 / cos(half the turn) out.
        const double mx = previous.x + next.x, my = previous.y + next.y;
        // The sum of two unit normals is 2 cos(half the turn) long, so dividing twice the sum by
        // its squared length gives 1 / cos(half the turn). On a straight run the sum has length 2,
        // the scale is 0.5 and the normal comes out unchanged.
        const double scale = 2. / (mx * mx + my * my);
        offsets[i] = {mx * scale, my * scale};
        previous = next;
    }
    // The last point has no following segment, so it takes the normal of the one that ends there.
    offsets[n - 1] = previous;
    cairo_move_to(cr, p[0].x + offsets[0].x * h, p[0].y + offsets[0].y * h);
    for (size_t i = 1; i < n; ++i)
        cairo_line_to(cr, p[i].x + offsets[i].x * h, p[i].y + offsets[i].y * h);
    // The cap starts on the side just drawn and turns through decreasing angles, which bulges it
    // forward: for a line to the right the normal points at 90 degrees, and the arc passes 0
    // degrees on its way to -90.
    const double endAngle = std::atan2(offsets[n - 1].y, offsets[n - 1].x);
    if (roundCaps)
        cairo_arc_negative(cr, p[n - 1].x, p[n - 1].y, h, endAngle, endAngle - std::numbers::pi);
    // The index is unsigned, so it is tested before it is decremented and the loop still reaches
    // 0. Without round caps, its first line is the flat end.
    for (size_t i = n; i-- > 0;)
        cairo_line_to(cr, p[i].x - offsets[i].x * h, p[i].y - offsets[i].y * h);
    const double startAngle = std::atan2(-offsets[0].y, -offsets[0].x);
    if (roundCaps)
        cairo_arc_negative(cr, p[0].x, p[0].y, h, startAngle, startAngle - std::numbers::pi);
    cairo_close_path(cr);
}

} // namespace

// cairo_create takes its own reference to the surface, which is held until the destructor drops
// the cairo context.
CairoDrawContext::CairoDrawContext(cairo_surface_t* surface, const CRect& surfaceRect, double scaleFactor)
    : CDrawContext(surfaceRect, scaleFactor), cr(cairo_create(surface))
{
}

CairoDrawContext::~CairoDrawContext() noexcept
{
    if (cr)
        cairo_destroy(cr);
}

// Completes drawing that cairo may still hold back, so that the surface's pixels can be read
// directly afterwards.
void CairoDrawContext::endDraw()
{
    if (cr)
        cairo_surface_flush(cairo_get_target(cr));
}

// Both ends are aligned as stroke points: at scale 1 a horizontal line of width 1 at y = 5 moves
// to 5.5 and fills exactly the pixel row from 5 to 6.
void CairoDrawContext::drawLine(const LinePair& line)
{
    DrawBlock block(*this);
    if (!block.ok())
        return;
    const CPoint a = block.align(line.first, true);
    const CPoint b = block.align(line.second, true);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    block.fillAndStroke(kDrawStroked);
}

// Strokes the points as an open line, since the path is not closed; a fill closes it implicitly.
// Plain strokes with gentle turns take the outline route, and the rest go through fillAndStroke.
void CairoDrawContext::drawPolygon(const PointList& points, const CDrawStyle drawStyle)
{
    if (points.empty())
        return;
    DrawBlock block(*this);
    if (!block.ok())
        return;
    const bool stroke = drawStyle != kDrawFilled;
    std::vector<CPoint> aligned;
    aligned.reserve(points.size());
    for (const auto& p : points)
        aligned.push_back(block.align(p, stroke));
    // A plain stroke along a gently turning line, under a transformation that keeps circles round, is
    // filled as its outline.
    const auto& state = getCurrentState();
    const auto& style = state.lineStyle;
    const double h = state.frameWidth / 2.;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Three points are the least for which gentleTurn runs; a two-point line would reach
    // unitNormal unchecked. Dashes and square caps are left out because addStrokeOutline makes
    // neither. The matrix may scale evenly or mirror, but not rotate or shear. The join style does
    // not matter at such small turns.
    bool outline = drawStyle == kDrawStroked && aligned.size() >= 3 && h > 0. &&
                   style.getDashLengths().empty() && style.getLineCap() != kLineCapSquare && m.xy == 0. &&
                   m.yx == 0. && std::fabs(m.xx) == std::fabs(m.yy);
    for (size_t i = 2; outline && i < aligned.size(); ++i)
        outline = gentleTurn(aligned[i - 2], aligned[i - 1], aligned[i], h);
    if (outline)
    {
        const bool roundCaps = style.getLineCap() == kLineCapRound;
        block.setSource(state.frameColor);
        const auto fillOutline = [&](cairo_t* c)
        {
            addStrokeOutline(c, aligned, h, roundCaps);
            // A line that crosses itself gives an outline that overlaps itself; the even-odd rule
            // would leave holes there.
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
            cairo_fill(c);
        };
        // The line's points describe the outline, so that a kept one is found without making it.
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        std::vector<CPoint> device(aligned.size());
        for (size_t i = 0; i < aligned.size(); ++i)
        {
            // Worked out by hand from the block's matrix, because the bounds and the key below are
            // in device pixels.
            device[i] = CPoint(m.xx * aligned[i].x + m.xy * aligned[i].y + m.x0,
                               m.yx * aligned[i].x + m.yy * aligned[i].y + m.y0);
            minX = std::min(minX, device[i].x);
            minY = std::min(minY, device[i].y);
            maxX = std::max(maxX, device[i].x);
            maxY = std::max(maxY, device[i].y);
        }
        CoverageCache::Shape shape;
        // The half width is handed over in device pixels too: a line of width 3 at scale 2 gives
        // 1.5 × 2 = 3. When the shape cannot be placed, the outline is filled directly.
        if (!CoverageCache::placeShape(cr, minX, minY, maxX, maxY, h * std::fabs(m.xx), shape))
        {
            fillOutline(cr);
            return;
        }
        // The points alone do not tell the width or the ends, so both join the key; two lines that
        // differ only there must not share an entry.
        shape.key.insert(shape.key.end(), {2., h, roundCaps ? 1. : 0.});
        for (const CPoint& p : device)
        {
            // Relative to the shape's place, so that the key describes the line's form rather than
            // where it lies.
            shape.key.push_back(p.x - shape.x);
            shape.key.push_back(p.y - shape.y);
        }
        CoverageCache::instance().paintShape(cr, shape, fillOutline);
        return;
    }
    cairo_move_to(cr, aligned[0].x, aligned[0].y);
    for (size_t i = 1; i < aligned.size(); ++i)
        cairo_line_to(cr, aligned[i].x, aligned[i].y);
    block.fillAndStroke(drawStyle);
}

// Each corner is snapped by itself, so rectangles that share an edge still share it afterwards: at
// scale 1, fills that meet at 10.4 both end at 10, with no gap or overlap.
void CairoDrawContext::drawRect(const CRect& rect, const CDrawStyle drawStyle)
{
    DrawBlock block(*this);
    if (!block.ok())
        return;
    CRect r(rect);
    r.normalize();
    const bool stroke = drawStyle != kDrawFilled;
    const CPoint tl = block.align(r.getTopLeft(), stroke);
    const CPoint br = block.align(r.getBottomRight(), stroke);
    cairo_rectangle(cr, tl.x, tl.y, br.x - tl.x, br.y - tl.y);
    block.fillAndStroke(drawStyle, true, false);
}

void CairoDrawContext::drawEllipse(const CRect& rect, const CDrawStyle drawStyle)
{
    DrawBlock block(*this);
    if (!block.ok())
        return;
    CRect r(rect);
    r.normalize();
    // A zero width or height would make the scale below impossible to invert, which puts the cairo
    // context into a lasting error state.
    if (r.getWidth() <= 0. || r.getHeight() <= 0.)
        return;
    const CPoint c = r.getCenter();
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // The unit circle is stretched to the rectangle: 40 × 20 gives radii of 20 and 10. The
    // position is not aligned to the pixel grid.
    cairo_scale(cr, r.getWidth() / 2., r.getHeight() / 2.);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0., 0., 1., 0., 2. * std::numbers::pi);
    cairo_close_path(cr);
    // The path is kept in device space, so the stroke width is not scaled by the ellipse's matrix.
    cairo_restore(cr);
    block.fillAndStroke(drawStyle);
}

void CairoDrawContext::drawString(UTF8StringPtr string, const CPoint& point, bool antialias)
{
    const auto& state = getCurrentState();
    if (!string || !*string || !state.font)
        return;
    DrawBlock block(*this);
    if (!block.ok())
        return;
    block.setSource(state.fontColor);
    showString(cr, *state.font, string, point.x, point.y, antialias);
}

// Needs no DrawBlock: the width comes from the font and the text, without the clip or the
// transformation.
CCoord CairoDrawContext::getStringWidth(UTF8StringPtr string)
{
    const auto& state = getCurrentState();
    if (!string || !state.font)
        return 0.;
    return measureStringWidth(*state.font, string);
}

CCoord CairoDrawContext::getCurrentFontCapHeight()
{
    const auto& state = getCurrentState();
    // Without a font the answer is -1, which a caller can tell from a real height.
    return state.font ? fontCapHeight(*state.font) : -1.;
}

namespace
{
constexpr double degreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.;
}

// Adds an arc of the ellipse inscribed in r, with angles in degrees measured on the unit circle
// before it is stretched: 45 degrees in a 40 × 20 rectangle lies about (14.1, 7.1) from the
// centre. If a subpath is open, cairo joins its current point to the arc's start with a line.
void addUnitArc(cairo_t* cr, const CRect& r, double start, double end, bool clockwise)
{
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    const CPoint c = r.getCenter();
    cairo_translate(cr, c.x, c.y);
    // The lower limit keeps the matrix invertible for a flat rectangle.
    cairo_scale(cr, std::max(r.getWidth(), 1e-9) / 2., std::max(r.getHeight(), 1e-9) / 2.);
    // cairo adds or takes off full turns until the end lies in the asked direction, so 270 to 90
    // clockwise runs on to 450.
    if (clockwise)
        cairo_arc(cr, 0., 0., 1., degreesToRadians(start), degreesToRadians(end));
    else
        cairo_arc_negative(cr, 0., 0., 1., degreesToRadians(start), degreesToRadians(end));
    cairo_set_matrix(cr, &saved);
}

void addPathElements(cairo_t* cr, const CGraphicsPath& path)
{
    using E = CGraphicsPath::Element;
    constexpr double pi = std::numbers::pi;
    for (const auto& e : path.getElements())
    {
        switch (e.type)
        {
        case E::kBeginSubpath:
            cairo_move_to(cr, e.point.x, e.point.y);
            break;
        case E::kLine:
            cairo_line_to(cr, e.point.x, e.point.y);
            break;
        case E::kBezierCurve:
            cairo_curve_to(cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x, e.point.y);
            break;
        case E::kArc:
            addUnitArc(cr, e.rect, e.startAngle, e.endAngle, e.clockwise);
            break;
        case E::kEllipse:
            // Starts afresh, so that no line runs from the previous element to the ellipse.
            cairo_new_sub_path(cr);
            addUnitArc(cr, e.rect, 0., 360., true);
            cairo_close_path(cr);
            break;
        case E::kRect:
            cairo_rectangle(cr, e.rect.left, e.rect.top, e.rect.getWidth(), e.rect.getHeight());
            break;
        case E::kRoundRect:
        {
            const auto& r = e.rect;
            const double rad = e.radius;
            cairo_new_sub_path(cr);
            if (rad <= 0.)
            {
                cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
                break;
            }
            // Only the corners are drawn; cairo_arc adds the straight edges itself by joining each
            // arc to the last point.
            cairo_arc(cr, r.right - rad, r.top + rad, rad, -pi / 2., 0.);
            cairo_arc(cr, r.right - rad, r.bottom - rad, rad, 0., pi / 2.);
            cairo_arc(cr, r.left + rad, r.bottom - rad, rad, pi / 2., pi);
            cairo_arc(cr, r.left + rad, r.top + rad, rad, pi, 3. * pi / 2.);
            cairo_close_path(cr);
            break;
        }
        case E::kCloseSubpath:
            cairo_close_path(cr);
            break;
        }
    }
}
} // namespace

// The path's coordinates are used as given: unlike lines, polygons and rectangles they are not
// aligned, even in integral mode.
void CairoDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                                        CGraphicsTransform* transformation)
{
    if (!path || path->isEmpty())
        return;
    DrawBlock block(*this);
    if (!block.ok())
        return;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    if (transformation)
    {
        const auto& t = *transformation;
        cairo_matrix_t m;
        cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
        // Added inside the block's matrix, so the path's own transformation applies first and the
        // context's after it.
        cairo_transform(cr, &m);
    }
    cairo_new_path(cr);
    addPathElements(cr, *path);
    // The path's own transformation moves the path, not the line width.
    cairo_set_matrix(cr, &saved);
    switch (mode)
    {
    case kPathStroked:
        block.fillAndStroke(kDrawStroked);
        break;
    case kPathFilledEvenOdd:
        // With this rule a rectangle inside another leaves a hole; with the winding rule below,
        // two rectangles added as kRect run the same way round and fill solid. The block's restore
        // resets the rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        block.fillAndStroke(kDrawFilled);
        break;
    case kPathFilled:
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        block.fillAndStroke(kDrawFilled);
        break;
    }
}

} // namespace VSTGUI::Cairo

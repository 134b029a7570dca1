// Path geometries: figures begun, continued and closed as cairo does, with arcs from cubic Béziers.
#include "path_geometry.h"

#include "bezier_arc.h"

#include <d2d1.h>

#include <numbers>

namespace VSTGUI::Direct2D
{

namespace
{
// Turns path elements or a list of points into Direct2D figures. makeGeometry opens the geometry,
// sets the fill rule, runs the caller's build step and closes the sink. The build step drives a
// FigureBuilder, which works out where BeginFigure and EndFigure belong from the current point and
// whether a figure is open. Points stay untransformed inside the builder and are transformed only
// on their way to the sink. The build step must end with finish, since the sink cannot close
// properly while a figure is open.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.;

/** Tracks the current point and the open figure, as cairo's path does. */
class FigureBuilder
{
public:
    // Both pointers are borrowed and must outlive the builder; a null transformation leaves the
    // points as they are.
    FigureBuilder(ID2D1GeometrySink* sink, const CGraphicsTransform* transformation)
        : sink(sink), transformation(transformation)
    {
    }

    void moveTo(const CPoint& p)
    {
        endOpenFigure();
        begin(p);
    }
    void lineTo(const CPoint& p)
    {
        // With no current point the line only sets one: a first lineTo (5, 5) begins a figure
        // there and adds no segment.
        if (!ensureFigure(p))
            return;
        sink->AddLine(point(p));
        current = p;
    }
    void curveTo(const CPoint& c1, const CPoint& c2, const CPoint& p)
    {
        // The result is ignored because the curve is added either way; with no current point it
        // starts at its own first control point.
        ensureFigure(c1);
        sink->AddBezier(D2D1::BezierSegment(point(c1), point(c2), point(p)));
        current = p;
    }
    /** An arc continues the figure with a line to its start, or starts one when there is no current point. */
    void arc(const CPoint& centre, double rx, double ry, double start, double end, bool clockwise)
    {
        const BezierArc bezier = makeBezierArc(centre, rx, ry, start, end, clockwise);
        // Rounded rectangles rely on this joining line for the straight edges between their
        // corners.
        if (hasCurrent)
            lineTo(bezier.start);
        else
            moveTo(bezier.start);
        for (const auto& c : bezier.curves)
            curveTo(c.control1, c.control2, c.end);
    }
    /** The next element starts a new figure without a connecting line. */
    void newSubPath()
    {
        endOpenFigure();
        // Ending the figure alone would keep the current point, and a following arc would be
        // joined to it by a line.
        hasCurrent = false;
    }
    void close()
    {
        if (!open)
            return;
        sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        open = false;
        // A segment after the close begins a new figure here: after (0, 0), (4, 0), (4, 3) and a
        // close, a line to (9, 9) starts from (0, 0).
        current = start;
    }
    void finish() { endOpenFigure(); }

private:
    // Takes a copy because transform changes its argument in place.
    D2D1_POINT_2F point(CPoint p) const
    {
        if (transformation)
            transformation->transform(p);
        return D2D1::Point2F(static_cast<FLOAT>(p.x), static_cast<FLOAT>(p.y));
    }
    void begin(const CPoint& p)
    {
        sink->BeginFigure(point(p), D2D1_FIGURE_BEGIN_FILLED);
        open = true;
        hasCurrent = true;
        // Stored as given, not transformed, because ensureFigure passes current back to begin,
        // which would otherwise transform it a second time.
        start = current = p;
    }
    /** Without a current point a segment starts at its own first point; after a close, at the start. */
    bool ensureFigure(const CPoint& first)
    {
        if (!hasCurrent)
        {
            begin(first);
            // Tells lineTo that its point has become the start, so there is nothing left to draw.
            return false;
        }
        if (!open)
            begin(current);
        return true;
    }
    void endOpenFigure()
    {
        if (open)
            sink->EndFigure(D2D1_FIGURE_END_OPEN);
        open = false;
    }

    ID2D1GeometrySink* sink;
    const CGraphicsTransform* transformation;
    // True between BeginFigure and EndFigure, which the sink needs in strict pairs.
    bool open{false};
    // Stays true after a close, when no figure is open; that is how the next segment knows to
    // resume at current.
    bool hasCurrent{false};
    CPoint start;
    CPoint current;
};

// moveTo ends any open figure first, so the rectangle is not joined to what came before it.
void addRectFigure(FigureBuilder& figures, const CRect& r)
{
    figures.moveTo(r.getTopLeft());
    figures.lineTo(CPoint(r.right, r.top));
    figures.lineTo(r.getBottomRight());
    figures.lineTo(CPoint(r.left, r.bottom));
    figures.close();
}

void addElement(FigureBuilder& figures, const CGraphicsPath::Element& e)
{
    using E = CGraphicsPath::Element;
    constexpr double pi = std::numbers::pi;
    switch (e.type)
    {
    case E::kBeginSubpath:
        figures.moveTo(e.point);
        break;
    case E::kLine:
        figures.lineTo(e.point);
        break;
    case E::kBezierCurve:
        figures.curveTo(e.control1, e.control2, e.point);
        break;
    case E::kArc:
        // The rectangle bounds the whole ellipse the arc is cut from: 40 wide and 20 high gives
        // radii 20 and 10. The element's angles are in degrees, the builder's in radians.
        figures.arc(e.rect.getCenter(), e.rect.getWidth() / 2., e.rect.getHeight() / 2.,
                    e.startAngle * kRadiansPerDegree, e.endAngle * kRadiansPerDegree, e.clockwise);
        break;
    case E::kEllipse:
        figures.newSubPath();
        figures.arc(e.rect.getCenter(), e.rect.getWidth() / 2., e.rect.getHeight() / 2., 0., 2. * pi, true);
        figures.close();
        break;
    case E::kRect:
        addRectFigure(figures, e.rect);
        break;
    case E::kRoundRect:
    {
        const auto& r = e.rect;
        const double rad = e.radius;
        figures.newSubPath();
        if (rad <= 0.)
        {
            addRectFigure(figures, r);
            break;
        }
        // The corners follow clockwise from the top right, a quarter turn each. For a rectangle
        // from (0, 0) to (100, 50) with radius 10, this arc is centred at (90, 10) and runs from
        // (90, 0) to (100, 10). The next starts at (100, 40), and the line to it is the right
        // edge. The final close draws the top edge.
        figures.arc(CPoint(r.right - rad, r.top + rad), rad, rad, -pi / 2., 0., true);
        figures.arc(CPoint(r.right - rad, r.bottom - rad), rad, rad, 0., pi / 2., true);
        figures.arc(CPoint(r.left + rad, r.bottom - rad), rad, rad, pi / 2., pi, true);
        figures.arc(CPoint(r.left + rad, r.top + rad), rad, rad, pi, 3. * pi / 2., true);
        figures.close();
        break;
    }
    case E::kCloseSubpath:
        figures.close();
        break;
    }
}

template <typename Build>
ComPtr<ID2D1PathGeometry> makeGeometry(ID2D1Factory* factory, bool evenOdd, Build&& build)
{
    ComPtr<ID2D1PathGeometry> geometry;
    if (!factory || FAILED(factory->CreatePathGeometry(geometry.put())))
        return {};
    ComPtr<ID2D1GeometrySink> sink;
    if (FAILED(geometry->Open(sink.put())))
        return {};
    // Direct2D accepts the fill mode only before the first figure begins.
    sink->SetFillMode(evenOdd ? D2D1_FILL_MODE_ALTERNATE : D2D1_FILL_MODE_WINDING);
    build(sink.get());
    // The sink's figure calls return nothing, so an error in any of them shows up only here.
    if (FAILED(sink->Close()))
        return {};
    return geometry;
}
} // namespace

ComPtr<ID2D1PathGeometry> createPathGeometry(ID2D1Factory* factory, const CGraphicsPath& path,
                                             const CGraphicsTransform* transformation, bool evenOdd)
{
    return makeGeometry(factory, evenOdd,
                        [&](ID2D1GeometrySink* sink)
                        {
                            FigureBuilder figures(sink, transformation);
                            for (const auto& e : path.getElements())
                                addElement(figures, e);
                            figures.finish();
                        });
}

ComPtr<ID2D1PathGeometry> createPolygonGeometry(ID2D1Factory* factory, const PointList& points, bool closed)
{
    return makeGeometry(factory, false,
                        [&](ID2D1GeometrySink* sink)
                        {
                            FigureBuilder figures(sink, nullptr);
                            bool first = true;
                            for (const auto& p : points)
                            {
                                if (first)
                                    figures.moveTo(p);
                                else
                                    figures.lineTo(p);
                                first = false;
                            }
                            // With no points no figure is open, so closing does nothing and the
                            // geometry stays empty.
                            if (closed)
                                figures.close();
                            figures.finish();
                        });
}

} // namespace VSTGUI::Direct2D

// Elliptic arcs as cubic Bézier curves of at most 45 degrees, so drawing never depends on Direct2D's arcs.
#pragma once

#include "../../../cpoint.h"

#include <vector>

namespace VSTGUI::Direct2D
{

struct CubicCurve
{
    CPoint control1;
    CPoint control2;
    CPoint end;
};

struct BezierArc
{
    CPoint start;
    std::vector<CubicCurve> curves;
};

/** The arc of the axis-aligned ellipse around `centre` from `startAngle` to `endAngle` (radians, growing
 *  clockwise on screen). Clockwise arcs end at or after their start (cairo's arc), others at or before it
 *  (cairo's negative arc); an arc of angle 0 is its start point alone. Each curve spans at most 45 degrees:
 *  Direct2D's ArcSegment draws nothing under Wine, and Wine turns each cubic into one quadratic, which is
 *  still exact to a fraction of a pixel at that span. */
BezierArc makeBezierArc(const CPoint& centre, double radiusX, double radiusY, double startAngle,
                        double endAngle, bool clockwise);

} // namespace VSTGUI::Direct2D

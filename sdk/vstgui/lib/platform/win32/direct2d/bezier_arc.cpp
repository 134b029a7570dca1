// Elliptic arcs as cubic Béziers: the unit circle's arc, 4/3·tan(θ/4) handles, scaled to the radii.
#include "bezier_arc.h"

#include <cmath>
#include <numbers>

namespace VSTGUI::Direct2D
{

BezierArc makeBezierArc(const CPoint& centre, double radiusX, double radiusY, double startAngle,
                        double endAngle, bool clockwise)
{
    constexpr double twoPi = 2. * std::numbers::pi;
    constexpr double maxSpan = std::numbers::pi / 4.;
    // Whole turns move the end angle to the side the direction asks for: clockwise from 350 to 10
    // degrees becomes 350 to 370, a sweep of 20. Equal angles stay as they are.
    if (clockwise)
        while (endAngle < startAngle)
            endAngle += twoPi;
    else
        while (endAngle > startAngle)
            endAngle -= twoPi;
    auto at = [&](double angle)
    { return CPoint(centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle)); };

    BezierArc arc;
    arc.start = at(startAngle);
    const double sweep = endAngle - startAngle;
    if (sweep == 0.)
        return arc;
    // Taking off 1e-9 stops rounding noise from adding a curve: a quarter turn is a ratio of 2 and
    // gives two curves. A sweep so tiny that the rest rounds up to 0 still gets one, which keeps
    // the division below valid.
    const int count = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / maxSpan - 1e-9)));
    const double step = sweep / count;
    // The sign follows the step, so anticlockwise arcs get their handles on the other side. A 45
    // degree step gives about 0.265 of the radius.
    const double handle = 4. / 3. * std::tan(step / 4.);
    arc.curves.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const double a = startAngle + step * i;
        // The last curve takes the end angle itself, so rounding in the steps cannot leave a gap.
        const double b = i + 1 == count ? endAngle : a + step;
        const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        arc.curves.push_back(
            {CPoint(centre.x + radiusX * (ca - handle * sa), centre.y + radiusY * (sa + handle * ca)),
             CPoint(centre.x + radiusX * (cb + handle * sb), centre.y + radiusY * (sb - handle * cb)),
             at(b)});
    }
    return arc;
}

} // namespace VSTGUI::Direct2D

// Tests of arcs as cubic Béziers: on the ellipse, at most 45 degrees a curve, in cairo's directions.
#include "vstgui/lib/platform/win32/direct2d/bezier_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace VSTGUI;
using Direct2D::makeBezierArc;

namespace
{

constexpr double pi = std::numbers::pi;

CPoint bezierPoint(const CPoint& a, const Direct2D::CubicCurve& c, double t)
{
    const double u = 1. - t;
    return CPoint(
        u * u * u * a.x + 3 * u * u * t * c.control1.x + 3 * u * t * t * c.control2.x + t * t * t * c.end.x,
        u * u * u * a.y + 3 * u * u * t * c.control1.y + 3 * u * t * t * c.control2.y + t * t * t * c.end.y);
}

struct ArcCase
{
    const char* name;
    double start;
    double end;
    bool clockwise;
    double sweep; // what the arc covers, signed
    size_t curves;
};

class VstguiBezierArc : public ::testing::TestWithParam<ArcCase>
{
};

TEST_P(VstguiBezierArc, FollowsTheEllipseInItsDirection)
{
    const auto& c = GetParam();
    const CPoint centre(50, 40);
    const double rx = 30, ry = 20;
    const auto arc = makeBezierArc(centre, rx, ry, c.start, c.end, c.clockwise);
    ASSERT_EQ(arc.curves.size(), c.curves);
    EXPECT_NEAR(arc.start.x, centre.x + rx * std::cos(c.start), 1e-9);
    EXPECT_NEAR(arc.start.y, centre.y + ry * std::sin(c.start), 1e-9);
    CPoint from = arc.start;
    double covered = c.start;
    for (const auto& curve : arc.curves)
    {
        // Every point of the curve lies on the ellipse, to well under a hundredth of a unit.
        for (double t = 0.; t <= 1.; t += 0.125)
        {
            const CPoint p = bezierPoint(from, curve, t);
            const double onEllipse = std::hypot((p.x - centre.x) / rx, (p.y - centre.y) / ry);
            EXPECT_NEAR(onEllipse, 1., 2e-4);
        }
        from = curve.end;
    }
    covered += c.sweep;
    EXPECT_NEAR(from.x, centre.x + rx * std::cos(covered), 1e-9);
    EXPECT_NEAR(from.y, centre.y + ry * std::sin(covered), 1e-9);
    if (!arc.curves.empty())
    {
        // The first handle points the way the arc turns: clockwise on screen is towards larger angles.
        const CPoint& h = arc.curves.front().control1;
        const double tangent =
            -(h.x - arc.start.x) / rx * std::sin(c.start) + (h.y - arc.start.y) / ry * std::cos(c.start);
        EXPECT_EQ(tangent > 0., c.sweep > 0.);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, VstguiBezierArc,
    ::testing::Values(ArcCase{"QuarterClockwise", 0., pi / 2., true, pi / 2., 2},
                      ArcCase{"FullCircle", 0., 2. * pi, true, 2. * pi, 8},
                      ArcCase{"WrapsForward", 3. * pi / 2., 0., true, pi / 2., 2},
                      ArcCase{"Counterclockwise", pi / 2., 0., false, -pi / 2., 2},
                      ArcCase{"CounterclockwiseWraps", 0., pi / 2., false, -3. * pi / 2., 6},
                      ArcCase{"KnobTrack", -3. * pi / 4., 3. * pi / 4., true, 3. * pi / 2., 6},
                      ArcCase{"Small", 0.1, 0.2, true, 0.1, 1}, ArcCase{"Empty", 1., 1., true, 0., 0}),
    [](const auto& info) { return info.param.name; });

} // namespace

// The knob painter: disc, 270-degree track, value arc, pointer and centre cap; shared by knob and CC picker.
#include "framework/gui/knob_painter.h"

#include "framework/gui/drawing.h"
#include "framework/gui/theme.h"
#include "framework/unit_range.h"

#include <algorithm>
#include <cmath>

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{
// The full 270-degree track spans 4.712 rad, and 4.712 / 0.035 rounds up to 135 segments, so 136
// points.
constexpr double kArcSegmentAngle = 0.035;
constexpr double kArcWidth = 5.0;
constexpr double kPointerWidth = 4.5;
constexpr double kCapRadius = 6.0;
constexpr double kFocusGap = 4.0;
constexpr double kFocusWidth = 1.5;
// Below this the value arc would be a dot at the start of the track.
constexpr double kMinArcValue = 0.002;
} // namespace

// Sine goes to x and minus cosine to y because screen y grows downwards: angle 0 lands straight
// above the centre, a quarter turn directly to its right.
CPoint polarPoint(const CPoint& centre, double radius, double angle)
{
    return CPoint(centre.x + std::sin(angle) * radius, centre.y - std::cos(angle) * radius);
}

double knobRadiusFor(const CRect& area)
{
    // The 7 units leave room for the focus ring, centred 4 outside the radius and 1.5 wide. A 60 ×
    // 80 area gives 23; below a smaller side of 30 the radius stays at 8, and the ring can then
    // leave the area.
    const double r = std::min(area.getWidth(), area.getHeight()) * 0.5 - 7.0;
    return std::clamp(r, 8.0, 48.0);
}

void drawArc(CDrawContext* context, const CPoint& centre, double radius, double fromAngle, double toAngle,
             double width, const CColor& colour)
{
    const double span = toAngle - fromAngle;
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(span) / kArcSegmentAngle)));
    PointList points;
    points.reserve(static_cast<size_t>(n) + 1);
    // Each point is the one before turned by one step: two sines for the arc instead of two per point. Over
    // at most a few hundred steps the rounding stays far below a pixel's thousandth.
    const double stepSin = std::sin(span / n);
    const double stepCos = std::cos(span / n);
    double s = std::sin(fromAngle);
    double c = std::cos(fromAngle);
    for (int i = 0; i <= n; ++i)
    {
        points.emplace_back(centre.x + s * radius, centre.y - c * radius);
        const double turned = s * stepCos + c * stepSin;
        c = c * stepCos - s * stepSin;
        s = turned;
    }
    context->setFrameColor(colour);
    context->setLineWidth(width);
    context->setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
    context->drawPolygon(points, kDrawStroked);
    context->setLineStyle(kLineSolid);
}

double drawKnob(CDrawContext* context, const CRect& area, double value, const KnobStyle& style)
{
    const double v = clampUnit(value);
    const CPoint c(area.left + (area.right - area.left) * 0.5, area.top + (area.bottom - area.top) * 0.5);
    const double r = knobRadiusFor(area);
    if (style.focused)
        strokeCircle(context, c, r + kFocusGap, theme::focusRing, kFocusWidth);
    fillCircle(context, c, r, theme::knobBody);
    drawArc(context, c, r, kKnobStartAngle, kKnobEndAngle, kArcWidth, theme::outline);
    // 0 maps to -135 degrees, 0.5 to straight up and 1 to +135 degrees.
    const double a = v * kKnobSweep + kKnobStartAngle;
    if (v > kMinArcValue)
        drawArc(context, c, r, kKnobStartAngle, a, kArcWidth, style.arc);
    drawRoundLine(context, c, polarPoint(c, r, a), kPointerWidth, style.pointer);
    // Painted last, so it hides the pointer's inner end at the centre.
    fillCircle(context, c, kCapRadius, theme::outline);
    return r;
}

} // namespace kiv::gui

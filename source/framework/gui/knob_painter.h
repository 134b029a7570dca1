// The knob painter: disc, 270-degree track, value arc, pointer and centre cap; shared by knob and CC picker.
#pragma once

#include "vstgui/lib/cdrawcontext.h"

namespace kiv::gui
{

// Angles in radians, 0 straight up, growing clockwise on screen; the travel runs through the top.
inline constexpr double kKnobStartAngle = -2.356194490192345;
inline constexpr double kKnobEndAngle = 2.356194490192345;
inline constexpr double kKnobSweep = 4.71238898038469;

struct KnobStyle
{
    VSTGUI::CColor arc;
    VSTGUI::CColor pointer;
    bool focused{false};
};

VSTGUI::CPoint polarPoint(const VSTGUI::CPoint& centre, double radius, double angle);
// Half the smaller side less 7, held within 8..48.
double knobRadiusFor(const VSTGUI::CRect& area);
// A round-capped polyline along the circle, one segment per 0.035 rad or less, at least two.
void drawArc(VSTGUI::CDrawContext* context, const VSTGUI::CPoint& centre, double radius, double fromAngle,
             double toAngle, double width, const VSTGUI::CColor& colour);
// Paints the knob centred in the area for a normalised value and returns its radius.
double drawKnob(VSTGUI::CDrawContext* context, const VSTGUI::CRect& area, double value,
                const KnobStyle& style);

} // namespace kiv::gui

// HamburgerButton: the editor's menu button, a rounded square with three bars.
#include "framework/gui/hamburger_button.h"

#include "framework/gui/drawing.h"

#include <algorithm>

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{
// Corner radius and bar spacing as fractions of the smaller side: 5 and 4 on an 18-unit button.
constexpr double kRadiusFraction = 0.2777777777777778;
constexpr double kSpacingFraction = 0.2222222222222222;
constexpr double kBarWidth = 1.5;
} // namespace

HamburgerButton::HamburgerButton(const CRect& size, IControlListener* listener, int32_t tag)
    : VectorActionButton(size, listener, tag)
{
}

HamburgerButton::~HamburgerButton() noexcept = default;

void HamburgerButton::draw(CDrawContext* context)
{
    prepareDrawContext(context);
    const int32_t s = visualState();
    const CRect& v = getViewSize();
    const double d = std::min(v.getHeight(), v.getWidth());
    const double radius = d * kRadiusFraction;
    const double spacing = d * kSpacingFraction;
    const CColor& fill = s == kHover     ? theme::buttonFillHover
                         : s == kPressed ? theme::buttonFillPressed
                                         : theme::buttonFill;
    fillRoundRect(context, v, radius, fill);
    if (isFocusHighlighted())
        strokeRoundRect(context, v, radius, theme::focusRing, 1.5);
    else
        strokeRoundRect(context, v, radius, s == kHover ? theme::buttonBorderHover : theme::outline, 1.0);
    // Any state other than hover and pressed draws as rest.
    const CColor& bars = s == kHover || s == kPressed ? theme::textBright : theme::textMuted;
    const double cx = v.left + v.getWidth() * 0.5;
    const double cy = v.top + v.getHeight() * 0.5;
    for (int i = -1; i <= 1; ++i)
        drawRoundLine(context, CPoint(cx - radius, cy + i * spacing), CPoint(cx + radius, cy + i * spacing),
                      kBarWidth, bars);
    setDirty(false);
}

} // namespace kiv::gui

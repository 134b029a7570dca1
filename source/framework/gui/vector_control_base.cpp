// VectorControlBase: what the toolkit's value controls share: bands, quantisation, stepping, value text,
// focus.
#include "framework/gui/vector_control_base.h"

#include "framework/gui/drawing.h"
#include "framework/gui/format_number.h"
#include "framework/gui/theme.h"
#include "framework/gui/vector_view_base.h"
#include "framework/unit_range.h"
#include "vstgui/lib/cframe.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{
constexpr double kTextSize = 11.0;
// Display steps closer than this to a whole (or tenth) number print with fewer decimals.
constexpr double kWholeTolerance = 1e-9;
} // namespace

VectorControlBase::VectorControlBase(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag, nullptr)
{
    // Without this the frame would not offer the control keyboard focus, and arrow keys would not
    // reach it.
    setWantsFocus(true);
}

VectorControlBase::~VectorControlBase() noexcept = default;

void VectorControlBase::takeFocus()
{
    // A control that is not attached has no frame, so the call then does nothing.
    if (auto* frame = getFrame())
        frame->setFocusView(this);
}

void VectorControlBase::setValue(float value)
{
    CControl::setValue(quantise(value));
}

// A subclass that draws more text under its content overrides this, and contentRect() then
// reserves that height instead.
double VectorControlBase::valueTextHeight() const
{
    return showValue ? kBandHeight : 0.0;
}

void VectorControlBase::setTitle(const std::string& text)
{
    title = text;
    invalid();
}

void VectorControlBase::setUnit(const char* text)
{
    // A null pointer clears the unit, since a std::string must not be assigned from null.
    unit = text ? text : "";
    invalid();
}

void VectorControlBase::setDisplayRange(double min, double max)
{
    displayMin = min;
    displayMax = max;
    // From here on a stepped value prints in display units; until then formatValue() prints the
    // bare step index.
    hasDisplayRange = true;
    invalid();
}

void VectorControlBase::setShowTitle(bool on)
{
    showTitle = on;
    invalid();
}

void VectorControlBase::setShowValue(bool on)
{
    showValue = on;
    invalid();
}

void VectorControlBase::setHighlighted(bool on)
{
    highlighted = on;
    invalid();
}

void VectorControlBase::setStepCount(int32_t count)
{
    // The count is the number of intervals, so 4 gives five positions; zero or less makes the
    // value continuous.
    stepCount = std::max(count, 0);
    // Moves the present value onto the new grid: 0.4 with 4 steps becomes 0.5.
    if (stepCount > 0)
        setValue(getValue());
    invalid();
}

void VectorControlBase::setValueFormatter(std::function<std::string(double)> formatter)
{
    valueFormatter = std::move(formatter);
    invalid();
}

double VectorControlBase::getDisplayValue() const
{
    return displayMin + (displayMax - displayMin) * getValue();
}

std::string VectorControlBase::formatValue() const
{
    // The formatter's text is returned as it is, so the unit is not appended to it.
    if (valueFormatter)
        return valueFormatter(getDisplayValue());
    std::string text;
    if (stepCount > 0)
    {
        // The stored float is only close to index / stepCount, so rounding recovers the exact
        // index.
        const double index = std::round(stepCount * static_cast<double>(getValue()));
        // Decimals follow the step, not the value, so they stay the same across the range. A range
        // of 0 to 10 in 20 steps has a step of 0.5: value 0.35 is index 7 and prints 3.5 with one
        // decimal, while a step of 0.125 takes two.
        const double step = hasDisplayRange ? (displayMax - displayMin) / stepCount : 1.0;
        const double v = hasDisplayRange ? displayMin + step * index : index;
        if (std::fabs(step - std::round(step)) < kWholeTolerance)
            text = formatFixed(std::round(v), 0);
        else
            text = formatFixed(v, std::fabs(10.0 * step - std::round(10.0 * step)) < kWholeTolerance ? 1 : 2);
    }
    else
    {
        const double range = displayMax - displayMin;
        text = formatNumber(displayMin + range * getValue(), range);
    }
    if (!unit.empty())
        text += " " + unit;
    return text;
}

CRect VectorControlBase::contentRect() const
{
    CRect r = getViewSize();
    // Both clamps keep the rectangle at least one unit high when the bands need more than the view
    // has. A view 30 high with two 18-unit bands keeps only 18 to 19.
    if (showTitle)
        r.top = std::min(r.top + kBandHeight, r.bottom - 1.0);
    const double h = valueTextHeight();
    if (h > 0.0)
        r.bottom = std::max(r.bottom - h, r.top + 1.0);
    return r;
}

bool VectorControlBase::isFocusHighlighted() const
{
    if (highlighted)
        return true;
    const auto* frame = getFrame();
    return frame && frame->getFocusView() == this;
}

// Rounds to the nearest step: with 5 steps, 0.33 becomes 1.65, then 2, then 0.4. A continuous
// value passes through unclamped, which is why setValueFromUser() clamps first.
float VectorControlBase::quantise(float x) const
{
    if (stepCount <= 0)
        return x;
    const float steps = static_cast<float>(stepCount);
    return std::roundf(steps * clampUnit(x)) / steps;
}

// Opens no edit gesture itself, so callers wrap it in beginEdit() and endEdit() or a running drag.
void VectorControlBase::setValueFromUser(double x)
{
    const float q = quantise(static_cast<float>(clampUnit(x)));
    // Comparing after quantising keeps small moves within one step from reaching the listener.
    if (q == getValue())
        return;
    // Stored before the notification, so the listener reads the new value.
    setValue(q);
    valueChanged();
    invalidValue();
}

void VectorControlBase::invalidValue()
{
    CRect r = getViewSize();
    if (showTitle)
        r.top = std::min(r.top + kBandHeight, r.bottom);
    invalidRect(r);
}

void VectorControlBase::stepBy(int32_t direction, double fineStep)
{
    // A stepped control ignores fineStep and moves by whole steps: +10 from 64 of 127 lands on 74,
    // and from 120 the clamp stops it at 127.
    const double delta = stepCount > 0 ? static_cast<double>(direction) / stepCount
                                       : static_cast<double>(direction) * fineStep;
    setValueFromUser(getValue() + delta);
}

void VectorControlBase::handleKeyDown(KeyboardEvent& event, double fineStep)
{
    if (event.type != EventType::KeyDown)
        return;
    // The page keys, Home and End only mean something for stepped values.
    const bool stepped = stepCount > 0;
    int32_t direction = 0;
    // Optional because 0.0 is a real target, the one for Home.
    std::optional<double> target;
    switch (event.virt)
    {
    case VirtualKey::Left:
    case VirtualKey::Down:
        direction = -1;
        break;
    case VirtualKey::Up:
    case VirtualKey::Right:
        direction = +1;
        break;
    case VirtualKey::PageUp:
        direction = stepped ? +10 : 0;
        break;
    case VirtualKey::PageDown:
        direction = stepped ? -10 : 0;
        break;
    case VirtualKey::Home:
        if (stepped)
            target = 0.0;
        break;
    case VirtualKey::End:
        if (stepped)
            target = 1.0;
        break;
    default:
        break;
    }
    // An unused key leaves the event unconsumed, so others can still handle it.
    if (direction == 0 && !target)
        return;
    // The gesture is opened and the key consumed even when the value is already at its limit and
    // nothing changes.
    beginEdit();
    if (target)
        setValueFromUser(*target);
    else
        stepBy(direction, fineStep);
    endEdit();
    event.consumed = true;
}

void VectorControlBase::handleWheel(MouseWheelEvent& event, double fineStep)
{
    if (event.deltaY == 0.0)
        return;
    beginEdit();
    // Only the sign of the wheel's travel counts, so one event is one step however large its
    // delta.
    stepBy(event.deltaY > 0.0 ? +1 : -1, fineStep);
    endEdit();
    event.consumed = true;
}

void VectorControlBase::startDrag()
{
    // A second press during a drag (a lost release) must not open a nested gesture.
    if (dragging)
        return;
    dragging = true;
    beginEdit();
}

bool VectorControlBase::endDrag()
{
    if (!dragging)
        return false;
    // Cleared before endEdit(), so a call that re-enters from there cannot end the gesture twice.
    dragging = false;
    endEdit();
    return true;
}

void VectorControlBase::onMouseUpEvent(MouseUpEvent& event)
{
    // The drag belongs to the left button; another button's release leaves it running.
    if (!event.buttonState.empty() && !event.buttonState.has(MouseButton::Left))
        return;
    if (endDrag())
        event.consumed = true;
}

// A cancel keeps the value the drag had reached; it only closes the gesture.
void VectorControlBase::onMouseCancelEvent(MouseCancelEvent& event)
{
    if (endDrag())
        event.consumed = true;
}

void VectorControlBase::drawTitleBand(CDrawContext* context)
{
    if (!showTitle)
        return;
    const CRect& v = getViewSize();
    const CRect band(v.left, v.top, v.right, v.top + kBandHeight);
    // A repaint for a new value leaves the band out (invalidValue): its text is not laid out for nothing.
    CRect clip;
    if (!context->getClipRect(clip).rectOverlap(band))
        return;
    drawText(context, title, band, kCenterText, VectorViewBase::uiFont(kTextSize), theme::textMuted);
}

void VectorControlBase::drawBands(CDrawContext* context)
{
    drawTitleBand(context);
    if (!showValue)
        return;
    const CRect& v = getViewSize();
    // The value line takes the bottom kBandHeight of the view, whatever height valueTextHeight()
    // reserves.
    drawText(context, formatValue(), CRect(v.left, v.bottom - kBandHeight, v.right, v.bottom), kCenterText,
             VectorViewBase::uiFont(kTextSize), theme::textBright);
}

} // namespace kiv::gui

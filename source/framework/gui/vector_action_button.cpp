// VectorActionButton: a rounded push button, primary (filled accent) or secondary (dark, outlined).
#include "framework/gui/vector_action_button.h"

#include "framework/gui/drawing.h"
#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/cframe.h"

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{
constexpr double kCornerRadius = 10.0;
// The body's corner radius plus kFocusBodyInset, so the ring's corners follow those of the inset
// body.
constexpr double kFocusRadius = 13.0;
constexpr double kFocusWidth = 1.5;
// The ring is stroked half its width inside the view; the body keeps clear of it.
constexpr double kFocusRingInset = 0.75;
constexpr double kFocusBodyInset = 3.0;
constexpr double kTextSize = 13.0;
} // namespace

VectorActionButton::VectorActionButton(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag, nullptr)
{
    setWantsFocus(true);
}

VectorActionButton::~VectorActionButton() noexcept = default;

// A non-zero forced state wins over the live flags. Pressed needs both flags, so dragging a held
// button off its area shows it at rest, which tells the user that letting go there does nothing.
int32_t VectorActionButton::visualState() const
{
    if (forcedState != 0)
        return forcedState;
    if (pressed && hovered)
        return kPressed;
    return hovered ? kHover : kRest;
}

bool VectorActionButton::isFocusHighlighted() const
{
    if (highlighted)
        return true;
    const auto* frame = getFrame();
    return frame && frame->getFocusView() == this;
}

// Left and top edges count as inside, right and bottom do not: on a button from 0 to 100, x = 0
// hits and x = 100 misses.
bool VectorActionButton::isInside(const CPoint& where) const
{
    const CRect& r = getViewSize();
    return r.left <= where.x && where.x < r.right && r.top <= where.y && where.y < r.bottom;
}

// Sends one click as a value pulse: the listener is called while the value is 1, then the value
// drops back to 0 without a second valueChanged, so one activation is reported once.
void VectorActionButton::fire()
{
    beginEdit();
    setValue(1.0f);
    valueChanged();
    setValue(0.0f);
    endEdit();
    invalid();
}

void VectorActionButton::draw(CDrawContext* context)
{
    prepareDrawContext(context);
    const int32_t s = visualState();
    CRect r = getViewSize();
    if (isFocusHighlighted())
    {
        strokeRoundRect(context,
                        CRect(r.left + kFocusRingInset, r.top + kFocusRingInset, r.right - kFocusRingInset,
                              r.bottom - kFocusRingInset),
                        kFocusRadius, theme::focusRing, kFocusWidth);
        // Only the local copy shrinks, leaving a gap of 1.5 between ring and body; hit testing
        // keeps the full view size.
        r.inset(kFocusBodyInset, kFocusBodyInset);
    }
    double shift = 0.0;
    if (s == kPressed)
    {
        // Only the top edge moves, so the pressed body is 1 shorter. The label rectangle shifts by
        // a further 1: for a body from 0 to 30 it becomes 2 to 31, moving its middle from 15 to
        // 16.5.
        r.top += 1.0;
        shift = 1.0;
    }
    // Any style value other than kPrimary draws as secondary.
    const bool primary = style == kPrimary;
    if (primary)
    {
        const CColor& fill = s == kHover     ? theme::primaryFillHover
                             : s == kPressed ? theme::primaryFillPressed
                                             : accentColour;
        fillRoundRect(context, r, kCornerRadius, fill);
    }
    else
    {
        const CColor& fill = s == kHover     ? theme::buttonFillHover
                             : s == kPressed ? theme::buttonFillPressed
                                             : theme::buttonFill;
        fillRoundRect(context, r, kCornerRadius, fill);
        strokeRoundRect(context, r, kCornerRadius, s == kHover ? theme::buttonBorderHover : theme::outline,
                        1.0);
    }
    drawText(context, label, CRect(r.left, r.top + shift, r.right, r.bottom + shift), kCenterText,
             primary ? VectorViewBase::uiFontBold(kTextSize) : VectorViewBase::uiFont(kTextSize),
             primary ? theme::primaryText : theme::textBright);
    setDirty(false);
}

void VectorActionButton::onMouseDownEvent(MouseDownEvent& event)
{
    if (!event.buttonState.isLeft())
        return;
    // Hovered is set as well because visualState shows the press only with both flags, and no
    // enter event need have come first.
    hovered = pressed = true;
    if (auto* frame = getFrame())
        frame->setFocusView(this);
    invalid();
    event.consumed = true;
}

// Follows the pointer only during a press, so that leaving and re-entering switches the pressed
// look; without a press, the enter and exit handlers keep the hover flag. It redraws only when the
// edge is crossed.
void VectorActionButton::onMouseMoveEvent(MouseMoveEvent& event)
{
    if (!pressed)
        return;
    const bool inside = isInside(event.mousePosition);
    if (inside != hovered)
    {
        hovered = inside;
        invalid();
    }
    event.consumed = true;
}

void VectorActionButton::onMouseUpEvent(MouseUpEvent& event)
{
    // Another button's release during the press neither clicks nor ends it.
    if (!pressed || (!event.buttonState.empty() && !event.buttonState.has(MouseButton::Left)))
        return;
    // Cleared before fire, so code the listener runs already finds the press finished.
    pressed = false;
    // A release outside the button cancels the click.
    hovered = isInside(event.mousePosition);
    invalid();
    if (hovered)
        fire();
    event.consumed = true;
}

// Drops the press without firing.
void VectorActionButton::onMouseCancelEvent(MouseCancelEvent& event)
{
    hovered = pressed = false;
    invalid();
    event.consumed = true;
}

void VectorActionButton::onMouseEnterEvent(MouseEnterEvent& event)
{
    hovered = true;
    invalid();
    event.consumed = true;
}

void VectorActionButton::onMouseExitEvent(MouseExitEvent& event)
{
    // Pressed stays set, so a drag that comes back inside before the release still clicks.
    hovered = false;
    invalid();
    event.consumed = true;
}

// Fires on key down rather than on release, and skips repeats so that a held key activates once.
// The pressed flag is not touched, so the keyboard gives no pressed look.
void VectorActionButton::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type != EventType::KeyDown || event.isRepeat)
        return;
    if (event.virt != VirtualKey::Space && event.virt != VirtualKey::Return)
        return;
    fire();
    event.consumed = true;
}

void VectorActionButton::setLabel(const std::string& text)
{
    label = text;
    invalid();
}

void VectorActionButton::setStyle(int32_t newStyle)
{
    style = newStyle;
    invalid();
}

// Used only for the resting fill of the primary style.
void VectorActionButton::setAccentColour(const CColor& colour)
{
    accentColour = colour;
    invalid();
}

// Changes the drawn state alone: mouse and keyboard handling still use the live flags, and 0
// returns the drawing to them.
void VectorActionButton::setForcedState(int32_t state)
{
    forcedState = state;
    invalid();
}

// Shows the focus ring without moving the frame's real focus; switching it off leaves the ring in
// place while the button has that focus.
void VectorActionButton::setHighlighted(bool on)
{
    highlighted = on;
    invalid();
}

} // namespace kiv::gui

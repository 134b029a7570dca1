// VectorHSlider: the horizontal slider: a thin track, a fill up to the thumb and a round thumb.
#include "framework/gui/vector_hslider.h"

#include "framework/gui/drawing.h"

#include <algorithm>
#include <cmath>

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{
// Maps a horizontal pointer position to the value and back, and paints the track, fill and thumb
// from the same geometry. A press records how far the pointer is from the thumb's centre, opens
// the base class's drag and sets the value; moves reuse that offset. Horizontal positions come
// from the whole view and vertical ones from contentRect, so the title and value bands shift the
// track only up or down.
constexpr double kTrackHalfHeight = 3.0;
constexpr double kTrackRadius = 3.0;
// Fills shorter than this are not drawn; drawn ones are at least kMinFill long so they show under the thumb.
constexpr double kMinFillValue = 0.5;
constexpr double kMinFill = 6.0;
constexpr double kThumbRadius = 11.0;
constexpr double kFocusRadius = 14.0;
// The area around the thumb centre in which a press grabs the thumb instead of jumping.
constexpr double kGrabHalfWidth = 13.0;
constexpr double kGrabHalfHeight = 15.0;
} // namespace

VectorHSlider::VectorHSlider(const CRect& size, IControlListener* listener, int32_t tag)
    : VectorControlBase(size, listener, tag)
{
}

VectorHSlider::~VectorHSlider() noexcept = default;

double VectorHSlider::trackLeft() const
{
    return getViewSize().left + kTrackInset;
}

double VectorHSlider::trackRight() const
{
    const CRect& v = getViewSize();
    // Keeps the track at least one unit long, so setValueFromX never divides by zero. A view 20
    // wide has its left end at 12 and its right end at 13 instead of 8.
    return std::max(v.right - kTrackInset, v.left + kTrackInset + 1.0);
}

double VectorHSlider::trackCentreY() const
{
    const CRect c = contentRect();
    return c.top + (c.bottom - c.top) * 0.5;
}

double VectorHSlider::thumbX() const
{
    const double l = trackLeft();
    return l + (trackRight() - l) * getValue();
}

void VectorHSlider::setValueFromX(double x)
{
    // Taking off the grab offset gives the wanted thumb centre; setValueFromUser clamps positions
    // beyond the track's ends.
    setValueFromUser((x - grabOffset - trackLeft()) / (trackRight() - trackLeft()));
}

void VectorHSlider::draw(CDrawContext* context)
{
    prepareDrawContext(context);
    const double l = trackLeft();
    const double r = trackRight();
    const double cy = trackCentreY();
    const double tx = thumbX();
    fillRoundRect(context, CRect(l, cy - kTrackHalfHeight, r, cy + kTrackHalfHeight), kTrackRadius,
                  theme::trackBackground);
    if (tx - l > kMinFillValue)
        fillRoundRect(context,
                      CRect(l, cy - kTrackHalfHeight, std::max(tx, l + kMinFill), cy + kTrackHalfHeight),
                      kTrackRadius, fillColour);
    const CPoint thumb(tx, cy);
    if (isFocusHighlighted())
        strokeCircle(context, thumb, kFocusRadius, theme::focusRing, 1.5);
    // Painted after the fill and the focus ring, so the thumb covers the fill's end.
    fillCircle(context, thumb, kThumbRadius, thumbColour);
    strokeCircle(context, thumb, kThumbRadius, theme::outline, 1.0);
    drawBands(context);
    setDirty(false);
}

void VectorHSlider::onMouseDownEvent(MouseDownEvent& event)
{
    if (!event.buttonState.isLeft())
        return;
    takeFocus();
    const CPoint& p = event.mousePosition;
    // Read before the value is set, since setting it moves the thumb.
    const double tx = thumbX();
    const bool onThumb =
        std::fabs(p.x - tx) <= kGrabHalfWidth && std::fabs(p.y - trackCentreY()) <= kGrabHalfHeight;
    // With the thumb at 100, a press at 105 stores 5 and the thumb stays put. A press on the bare
    // track stores 0, so the thumb's centre jumps to the pointer.
    grabOffset = onThumb ? p.x - tx : 0.0;
    // Opened before the value is set, so that a jump belongs to the same edit gesture as the drag
    // after it.
    startDrag();
    setValueFromX(p.x);
    event.consumed = true;
}

void VectorHSlider::onMouseMoveEvent(MouseMoveEvent& event)
{
    if (!isDragging())
        return;
    setValueFromX(event.mousePosition.x);
    event.consumed = true;
}

void VectorHSlider::onMouseWheelEvent(MouseWheelEvent& event)
{
    handleWheel(event, kWheelStep);
}

void VectorHSlider::onKeyboardEvent(KeyboardEvent& event)
{
    handleKeyDown(event, kKeyStep);
}

void VectorHSlider::setFillColour(const CColor& colour)
{
    fillColour = colour;
    invalid();
}

void VectorHSlider::setThumbColour(const CColor& colour)
{
    thumbColour = colour;
    invalid();
}

} // namespace kiv::gui

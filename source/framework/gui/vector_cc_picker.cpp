// VectorCCPicker: picks a MIDI controller number 0..127, drawn as a knob with the number and its name.
#include "framework/gui/vector_cc_picker.h"

#include "framework/gui/default_cc_name.h"
#include "framework/gui/drawing.h"
#include "framework/gui/knob_painter.h"
#include "framework/gui/vector_view_base.h"

#include <algorithm>
#include <cmath>

namespace kiv::gui
{

using namespace VSTGUI;

namespace
{
constexpr double kTextSize = 11.0;

// Every number entering the control passes through here, so callers may hand in values past either
// end: -1 becomes 0 and 128 becomes 127.
int32_t clampCc(int32_t cc)
{
    return std::clamp(cc, 0, VectorCCPicker::kMaxCc);
}
} // namespace

VectorCCPicker::VectorCCPicker(const CRect& size, IControlListener* listener, int32_t tag)
    : VectorControlBase(size, listener, tag)
{
    setDefaultValue(0.f);
    setValue(0.f);
    setTitle("Target CC");
}

VectorCCPicker::~VectorCCPicker() noexcept = default;

int32_t VectorCCPicker::ccNumber() const
{
    // The control stores cc / 127 as a float, so the product can land just beside the whole
    // number. Rounding recovers it where a plain cast could drop to the number below.
    const long n = std::lround(static_cast<double>(getValue()) * kMaxCc);
    return static_cast<int32_t>(std::clamp<long>(n, 0, kMaxCc));
}

// For changes made by the program: the view is redrawn, but valueChanged is not called, unlike in
// setCcFromUser.
void VectorCCPicker::setCcNumber(int32_t cc)
{
    setValue(static_cast<float>(clampCc(cc)) / static_cast<float>(kMaxCc));
    invalidValue();
}

void VectorCCPicker::setCcFromUser(int32_t cc)
{
    const int32_t c = clampCc(cc);
    // Compares whole numbers, so drag moves that stay on the same number, or steps past an end,
    // notify no one.
    if (c == ccNumber())
        return;
    setValue(static_cast<float>(c) / static_cast<float>(kMaxCc));
    // Must follow setValue, because a listener reads the new value from the control.
    valueChanged();
    invalidValue();
}

// Sets the pointer too, so a different pointer colour has to be set after this call.
void VectorCCPicker::setAccentColour(const CColor& colour)
{
    arcColour = colour;
    pointerColour = colour;
    invalid();
}

void VectorCCPicker::setPointerColour(const CColor& colour)
{
    pointerColour = colour;
    invalid();
}

void VectorCCPicker::setNameProvider(std::function<std::string(int32_t)> provider)
{
    nameProvider = std::move(provider);
    invalid();
}

std::string VectorCCPicker::nameFor(int32_t cc) const
{
    // An empty provider falls back to the built-in names. The provider runs on each draw.
    return nameProvider ? nameProvider(cc) : defaultCcName(cc);
}

void VectorCCPicker::draw(CDrawContext* context)
{
    prepareDrawContext(context);
    const CRect& v = getViewSize();
    drawKnob(context, contentRect(), getValue(), {arcColour, pointerColour, isFocusHighlighted()});
    drawTitleBand(context);
    const double y0 = v.bottom - kTextBandHeight;
    const int32_t n = ccNumber();
    const std::string number = "CC " + std::to_string(n);
    drawText(context, number, CRect(v.left, y0, v.right, y0 + kBandHeight), kCenterText,
             VectorViewBase::uiFont(kTextSize), theme::textBright);
    // An unnamed number shows one line only.
    const std::string name = nameFor(n);
    // The test is on the text: a name source marks 20 as unnamed by returning exactly "CC 20".
    if (name != number)
        drawText(context, name, CRect(v.left, y0 + kBandHeight, v.right, v.bottom), kCenterText,
                 VectorViewBase::uiFont(kTextSize), theme::textMuted);
    setDirty(false);
}

void VectorCCPicker::onMouseDownEvent(MouseDownEvent& event)
{
    if (!event.buttonState.isLeft())
        return;
    takeFocus();
    // Moves are measured from this anchor, not from the previous move, so rounding does not add up
    // over a drag.
    dragStartY = event.mousePosition.y;
    dragStartCc = ccNumber();
    startDrag();
    event.consumed = true;
}

void VectorCCPicker::onMouseMoveEvent(MouseMoveEvent& event)
{
    if (!isDragging())
        return;
    // Upwards raises the number; halves round away from zero, so one unit of travel already moves it.
    const double travel = (dragStartY - event.mousePosition.y) * kDragNumbersPerUnit;
    // Bounded before the cast, since converting a double outside the int32_t range is undefined.
    // The one-number margin is removed by setCcFromUser: from 120, a travel of 30 gives 150, then
    // 128, then 127.
    const double target = std::clamp(dragStartCc + std::round(travel), -1.0, kMaxCc + 1.0);
    setCcFromUser(static_cast<int32_t>(target));
    event.consumed = true;
}

void VectorCCPicker::stepNumber(int32_t step)
{
    // The begin/end pair is sent even when the number is already at its limit and stays unchanged.
    beginEdit();
    setCcFromUser(ccNumber() + step);
    endEdit();
}

void VectorCCPicker::onMouseWheelEvent(MouseWheelEvent& event)
{
    if (event.deltaY == 0.0)
        return;
    // Only the sign of the delta counts, so each event moves one number however large the scroll.
    stepNumber(event.deltaY > 0.0 ? +1 : -1);
    event.consumed = true;
}

void VectorCCPicker::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type != EventType::KeyDown)
        return;
    int32_t step = 0;
    switch (event.virt)
    {
    case VirtualKey::Left:
    case VirtualKey::Down:
        step = -1;
        break;
    case VirtualKey::Up:
    case VirtualKey::Right:
        step = +1;
        break;
    default:
        return; // page keys, Home and End included
    }
    stepNumber(step);
    event.consumed = true;
}

} // namespace kiv::gui

// VectorKnob: the rotary value control, changed by vertical drags, arrow and page keys and the wheel.
#include "framework/gui/vector_knob.h"

#include "framework/gui/drawing.h"
#include "framework/gui/knob_painter.h"

namespace kiv::gui
{

using namespace VSTGUI;

VectorKnob::VectorKnob(const CRect& size, IControlListener* listener, int32_t tag)
    : VectorControlBase(size, listener, tag)
{
}

VectorKnob::~VectorKnob() noexcept = default;

void VectorKnob::draw(CDrawContext* context)
{
    prepareDrawContext(context);
    drawKnob(context, contentRect(), getValue(), {arcColour, pointerColour, isFocusHighlighted()});
    drawBands(context);
    setDirty(false);
}

void VectorKnob::onMouseDownEvent(MouseDownEvent& event)
{
    if (!event.buttonState.isLeft())
        return;
    takeFocus();
    dragStartY = event.mousePosition.y;
    dragStartValue = getValue();
    startDrag();
    event.consumed = true;
}

void VectorKnob::onMouseMoveEvent(MouseMoveEvent& event)
{
    if (!isDragging())
        return;
    // Only the distance from the press counts, so moving back restores the value.
    setValueFromUser(dragStartValue + (dragStartY - event.mousePosition.y) / kDragRange);
    event.consumed = true;
}

void VectorKnob::onMouseWheelEvent(MouseWheelEvent& event)
{
    handleWheel(event, kWheelStep);
}

void VectorKnob::onKeyboardEvent(KeyboardEvent& event)
{
    handleKeyDown(event, kKeyStep);
}

void VectorKnob::setArcColour(const CColor& colour)
{
    arcColour = colour;
    invalid();
}

void VectorKnob::setPointerColour(const CColor& colour)
{
    pointerColour = colour;
    invalid();
}

} // namespace kiv::gui

// Conversion of event buttons and modifiers to the legacy CButtonState.
#include "events.h"

namespace VSTGUI
{

// Translates the modifier and button sets of events into one legacy bit mask, flag by flag, since
// the two sides have their own constants. buttonStateFromMouseEvent starts from the modifiers'
// mask and adds the buttons.
CButtonState buttonStateFromEventModifiers(const Modifiers& mods)
{
    uint32_t state = 0;
    if (mods.has(ModifierKey::Shift))
        state |= kShift;
    if (mods.has(ModifierKey::Control))
        state |= kControl;
    if (mods.has(ModifierKey::Alt))
        state |= kAlt;
    if (mods.has(ModifierKey::Super))
        state |= kApple;
    return state;
}

CButtonState buttonStateFromMouseEvent(const MouseEvent& event)
{
    uint32_t state = buttonStateFromEventModifiers(event.modifiers)();
    if (event.buttonState.has(MouseButton::Left))
        state |= kLButton;
    if (event.buttonState.has(MouseButton::Middle))
        state |= kMButton;
    if (event.buttonState.has(MouseButton::Right))
        state |= kRButton;
    if (event.buttonState.has(MouseButton::Fourth))
        state |= kButton4;
    if (event.buttonState.has(MouseButton::Fifth))
        state |= kButton5;
    // Enter and exit events have no click count, so the cast gives null for them. A count of 2 or
    // 3 sets the flag, 0 or 1 does not.
    if (auto* e = dynamic_cast<const MouseDownUpMoveEvent*>(&event); e && e->clickCount > 1)
        state |= kDoubleClick;
    return state;
}

} // namespace VSTGUI

// CButtonState: mouse buttons and modifier keys as one bit set.
#pragma once

#include <cstdint>

namespace VSTGUI
{

// Each value is a bit of its own, so buttons, modifiers and the double-click and wheel flags can
// be joined with | in one CButtonState.
enum CButton : uint32_t
{
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
    kMouseWheelInverted = 1 << 11,
};

struct CButtonState
{
    constexpr CButtonState(uint32_t state = 0) : state(state) {}

    // Drops modifiers and the other flags: a double left click with shift is 2 + 16 + 1024 = 1042
    // and gives 2.
    constexpr uint32_t getButtonState() const
    {
        return state & (kLButton | kMButton | kRButton | kButton4 | kButton5);
    }
    constexpr uint32_t getModifierState() const { return state & (kShift | kControl | kAlt | kApple); }
    constexpr bool isLeftButton() const { return (getButtonState() & kLButton) != 0; }
    constexpr bool isRightButton() const { return (getButtonState() & kRButton) != 0; }
    constexpr bool isDoubleClick() const { return (state & kDoubleClick) != 0; }
    constexpr uint32_t operator()() const { return state; }
    // True when at least one bit of the mask is set, not necessarily all of them; a zero mask
    // gives false.
    constexpr bool operator&(uint32_t mask) const { return (state & mask) != 0; }
    // Compares the whole set, so a left click with shift differs from kLButton alone.
    constexpr bool operator==(const CButtonState& o) const { return state == o.state; }
    constexpr bool operator!=(const CButtonState& o) const { return state != o.state; }
    CButtonState& operator|=(uint32_t mask)
    {
        state |= mask;
        return *this;
    }

private:
    uint32_t state;
};

} // namespace VSTGUI

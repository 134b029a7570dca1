// ClickCounter: a window frame's count of quick presses of one button into single, double and further clicks.
#pragma once

#include "../cpoint.h"
#include "../events.h"

#include <cstdint>

namespace VSTGUI
{

/** Each system frame feeds its presses here, with its system's double-click time and distance. */
class ClickCounter
{
public:
    /** How close in time (milliseconds) and place (pixels either way) a press must follow the last one to
     *  count on. */
    struct Limits
    {
        uint32_t interval;
        double maxDx;
        double maxDy;
    };

    /** Counts a press and answers its click count: one more than the last for the same button within the
     *  limits, else 1. Times are the system's millisecond clock, which wraps around at 32 bits. */
    uint32_t press(MouseButton button, uint32_t time, const CPoint& where, const Limits& limits);
    /** The click count of the last press, which its release reports too. */
    uint32_t count() const { return clickCount; }

private:
    MouseButton lastButton{MouseButton::None};
    uint32_t lastTime{0};
    CPoint lastPosition;
    uint32_t clickCount{0};
};

} // namespace VSTGUI

// ClickCounter: the double-click rule that every system frame applies alike.
#include "click_counter.h"

#include <cmath>

namespace VSTGUI
{

uint32_t ClickCounter::press(MouseButton button, uint32_t time, const CPoint& where, const Limits& limits)
{
    // The unsigned difference stays right across the clock's wrap.
    const bool again = button == lastButton && time - lastTime <= limits.interval &&
                       std::abs(where.x - lastPosition.x) <= limits.maxDx &&
                       std::abs(where.y - lastPosition.y) <= limits.maxDy;
    clickCount = again ? clickCount + 1 : 1;
    lastButton = button;
    lastTime = time;
    lastPosition = where;
    return clickCount;
}

} // namespace VSTGUI

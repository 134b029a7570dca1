// alignToDevicePixels: the snap to the device pixel grid that every drawing back end applies alike.
#include "pixel_alignment.h"

#include <cmath>

namespace VSTGUI
{

CPoint alignToDevicePixels(const CPoint& devicePoint, double deviceStrokeWidth)
{
    const bool half = std::lround(std::fabs(deviceStrokeWidth)) % 2 == 1;
    if (half)
        return {std::floor(devicePoint.x) + 0.5, std::floor(devicePoint.y) + 0.5};
    return {std::round(devicePoint.x), std::round(devicePoint.y)};
}

} // namespace VSTGUI

// The editor's pixel size from its base size and the effective scale.
#include "framework/gui/view_size.h"

#include <cmath>
#include <limits>

namespace kiv::gui
{

int32_t roundToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    // std::round rounds halves away from zero, as lround does, without lround's overflow behaviour.
    const double rounded = std::round(value);
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

Steinberg::ViewRect pixelRect(int32_t baseWidth, int32_t baseHeight, double effectiveScale)
{
    return Steinberg::ViewRect(0, 0, roundToInt32(baseWidth * effectiveScale),
                               roundToInt32(baseHeight * effectiveScale));
}

} // namespace kiv::gui

// The editor's pixel size: its base size times the effective scale, rounded half away from zero.
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <cstdint>

namespace kiv::gui
{

// lround into 32 bits, saturating at the int32 limits (NaN gives 0).
int32_t roundToInt32(double value);

// (0, 0, lround(baseWidth × effective), lround(baseHeight × effective)).
Steinberg::ViewRect pixelRect(int32_t baseWidth, int32_t baseHeight, double effectiveScale);

} // namespace kiv::gui

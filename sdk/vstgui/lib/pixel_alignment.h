// alignToDevicePixels: the draw contexts' integral-mode snap of a device-space point to the pixel grid.
#pragma once

#include "cpoint.h"

namespace VSTGUI
{

/** A device-space point moved to whole device pixels, or to pixel centres where a stroke of odd device width
 *  runs through it, so that thin lines cover whole pixels. Fills pass a width of 0. */
CPoint alignToDevicePixels(const CPoint& devicePoint, double deviceStrokeWidth);

} // namespace VSTGUI

// The sides of a native frame window in whole pixels, as X11, Windows and their drawing surfaces can take
// them.
#pragma once

#include "../crect.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

/** Window systems take sizes of 16 bits and make no drawing surface beyond 32767 pixels a side. */
constexpr double kMaxWindowPixelExtent = 32767.;

/** A length rounded to whole pixels, at least 1 and at most the largest window side. */
inline double windowPixelExtent(double length)
{
    if (!(length >= 1.))
        return 1.;
    return std::min(std::round(length), kMaxWindowPixelExtent);
}

/** A frame window's own rectangle for a size in pixels: at the origin, each side as windowPixelExtent takes
 *  it. */
inline CRect windowPixelRect(const CRect& pixelSize)
{
    return CRect(0, 0, windowPixelExtent(pixelSize.getWidth()), windowPixelExtent(pixelSize.getHeight()));
}

} // namespace VSTGUI

// The side of a native frame window in whole pixels, as X11, Windows and their drawing surfaces can take it.
#pragma once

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

} // namespace VSTGUI

// CPoint: rounding to whole units.
#include "cpoint.h"

#include <cmath>

namespace VSTGUI
{

CPoint& CPoint::makeIntegral()
{
    x = std::round(x);
    y = std::round(y);
    return *this;
}

} // namespace VSTGUI

// CRect: intersection, union and rounding.
#include "crect.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

// Adjusts rectangles in place and returns them for chaining. Limiting clamps each edge into the
// other rectangle, whose edges must be in order: 0 to 10 limited to 20 to 30 collapses to 20 to
// 20.
CRect& CRect::bound(const CRect& other)
{
    left = std::clamp(left, other.left, other.right);
    right = std::clamp(right, other.left, other.right);
    top = std::clamp(top, other.top, other.bottom);
    bottom = std::clamp(bottom, other.top, other.bottom);
    if (right < left)
        right = left;
    if (bottom < top)
        bottom = top;
    return *this;
}

CRect& CRect::unite(const CRect& other)
{
    // Empty rectangles are skipped, so a default one at the origin does not stretch the union.
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return *this = other;
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
    return *this;
}

CRect& CRect::makeIntegral()
{
    // Edges 1.2 and 3.1 become 1 and 4, so nothing covered before is lost.
    left = std::floor(left);
    top = std::floor(top);
    right = std::ceil(right);
    bottom = std::ceil(bottom);
    return *this;
}

CRect& CRect::normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return *this;
}

} // namespace VSTGUI

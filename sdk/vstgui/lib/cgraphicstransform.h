// CGraphicsTransform: a 2-D affine transformation of points and rectangles.
#pragma once

#include "crect.h"

namespace VSTGUI
{

struct CGraphicsTransform
{
    CCoord m11{1.};
    CCoord m12{0.};
    CCoord m21{0.};
    CCoord m22{1.};
    CCoord dx{0.};
    CCoord dy{0.};

    constexpr CGraphicsTransform() = default;
    constexpr CGraphicsTransform(CCoord m11, CCoord m12, CCoord m21, CCoord m22, CCoord dx, CCoord dy)
        : m11(m11), m12(m12), m21(m21), m22(m22), dx(dx), dy(dy)
    {
    }

    /** These append a step: it is applied after what the transformation already does. */
    CGraphicsTransform& translate(CCoord x, CCoord y);
    CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
    CGraphicsTransform& scale(CCoord x, CCoord y);
    CGraphicsTransform& scale(CCoord factor) { return scale(factor, factor); }
    /** Rotates by the angle in degrees, clockwise on screen. */
    CGraphicsTransform& rotate(double angle);
    CGraphicsTransform& rotate(double angle, const CPoint& center);

    /** The product: the other transformation is applied first, then this one. */
    CGraphicsTransform operator*(const CGraphicsTransform& other) const;
    bool isInvariant() const { return *this == CGraphicsTransform(); }
    bool operator==(const CGraphicsTransform& o) const = default;

    CPoint& transform(CPoint& p) const;
    /** The bounding box of the transformed rectangle. */
    CRect& transform(CRect& r) const;
    CGraphicsTransform inverse() const;
};

} // namespace VSTGUI

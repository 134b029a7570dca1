// CGraphicsTransform: composition, inversion and the mapping of points and rectangles.
#include "cgraphicstransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace VSTGUI
{

// Builds and applies affine maps in which x becomes m11 * x + m12 * y + dx, and y likewise from
// the second row. The translate, scale and rotate calls multiply their step onto the left of the
// current matrix, so call order matters: translate by 10 then scale by 2 sends x = 1 to 22, the
// reverse order to 12.
CGraphicsTransform CGraphicsTransform::operator*(const CGraphicsTransform& t) const
{
    // The matrix product: t is applied first, then this.
    return {m11 * t.m11 + m12 * t.m21, m11 * t.m12 + m12 * t.m22,    m21 * t.m11 + m22 * t.m21,
            m21 * t.m12 + m22 * t.m22, m11 * t.dx + m12 * t.dy + dx, m21 * t.dx + m22 * t.dy + dy};
}

CGraphicsTransform& CGraphicsTransform::translate(CCoord x, CCoord y)
{
    return *this = CGraphicsTransform(1, 0, 0, 1, x, y) * *this;
}

CGraphicsTransform& CGraphicsTransform::scale(CCoord x, CCoord y)
{
    return *this = CGraphicsTransform(x, 0, 0, y, 0, 0) * *this;
}

CGraphicsTransform& CGraphicsTransform::rotate(double angle)
{
    const double r = angle * std::numbers::pi / 180.;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return *this = CGraphicsTransform(c, -s, s, c, 0, 0) * *this;
}

CGraphicsTransform& CGraphicsTransform::rotate(double angle, const CPoint& center)
{
    // Moves the center to the origin, turns there and moves back, so the center itself stays in
    // place.
    translate(-center.x, -center.y);
    rotate(angle);
    return translate(center.x, center.y);
}

CPoint& CGraphicsTransform::transform(CPoint& p) const
{
    // Both results are computed before p is written, because y still needs the old p.x.
    const CCoord x = m11 * p.x + m12 * p.y + dx;
    const CCoord y = m21 * p.x + m22 * p.y + dy;
    p = {x, y};
    return p;
}

CRect& CGraphicsTransform::transform(CRect& r) const
{
    // All four corners are mapped, since after a rotation any of them can become an extreme.
    CPoint corners[] = {r.getTopLeft(), r.getTopRight(), r.getBottomLeft(), r.getBottomRight()};
    for (auto& c : corners)
        transform(c);
    r = CRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const auto& c : corners)
    {
        r.left = std::min(r.left, c.x);
        r.top = std::min(r.top, c.y);
        r.right = std::max(r.right, c.x);
        r.bottom = std::max(r.bottom, c.y);
    }
    return r;
}

CGraphicsTransform CGraphicsTransform::inverse() const
{
    const double det = m11 * m22 - m12 * m21;
    // A zero determinant means the map flattens the plane and has no inverse; the caller gets the
    // identity.
    if (det == 0.)
        return {};
    const double i11 = m22 / det;
    const double i12 = -m12 / det;
    const double i21 = -m21 / det;
    const double i22 = m11 / det;
    // The offset is undone through the inverted matrix: scale 2 with dx 10 gives scale 0.5 with dx
    // -5.
    return {i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy)};
}

} // namespace VSTGUI

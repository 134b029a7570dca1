// CRect: an axis-aligned rectangle given by its left, top, right and bottom edges.
#pragma once

#include "cpoint.h"

namespace VSTGUI
{

struct CRect
{
    constexpr CRect() = default;
    constexpr CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    CCoord left{0.};
    CCoord top{0.};
    CCoord right{0.};
    CCoord bottom{0.};

    constexpr CCoord getWidth() const { return right - left; }
    constexpr CCoord getHeight() const { return bottom - top; }
    CRect& setWidth(CCoord width)
    {
        right = left + width;
        return *this;
    }
    CRect& setHeight(CCoord height)
    {
        bottom = top + height;
        return *this;
    }
    CRect& setSize(const CPoint& size)
    {
        setWidth(size.x);
        return setHeight(size.y);
    }

    constexpr CPoint getTopLeft() const { return {left, top}; }
    constexpr CPoint getTopRight() const { return {right, top}; }
    constexpr CPoint getBottomLeft() const { return {left, bottom}; }
    constexpr CPoint getBottomRight() const { return {right, bottom}; }
    constexpr CPoint getSize() const { return {getWidth(), getHeight()}; }
    constexpr CPoint getCenter() const { return {left + getWidth() / 2., top + getHeight() / 2.}; }
    CRect& setTopLeft(const CPoint& p)
    {
        left = p.x;
        top = p.y;
        return *this;
    }
    CRect& setBottomRight(const CPoint& p)
    {
        right = p.x;
        bottom = p.y;
        return *this;
    }

    CRect& offset(CCoord dx, CCoord dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    CRect& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    CRect& offsetInverse(const CPoint& delta) { return offset(-delta.x, -delta.y); }
    /** Moves the rectangle so that its top-left corner lies at (x, y). */
    CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
    CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }

    /** Shrinks the rectangle by deltaX on the left and right and deltaY on the top and bottom. */
    CRect& inset(CCoord deltaX, CCoord deltaY)
    {
        left += deltaX;
        right -= deltaX;
        top += deltaY;
        bottom -= deltaY;
        return *this;
    }
    CRect& inset(const CPoint& delta) { return inset(delta.x, delta.y); }
    /** Grows the rectangle by deltaX on the left and right and deltaY on the top and bottom. */
    CRect& extend(CCoord deltaX, CCoord deltaY) { return inset(-deltaX, -deltaY); }
    CRect& extend(const CPoint& delta) { return extend(delta.x, delta.y); }

    /** True for left <= x < right and top <= y < bottom. */
    constexpr bool pointInside(const CPoint& where) const
    {
        return where.x >= left && where.x < right && where.y >= top && where.y < bottom;
    }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool rectOverlap(const CRect& other) const
    {
        return right > other.left && left < other.right && bottom > other.top && top < other.bottom;
    }
    /** Limits the rectangle to the given one (its intersection, empty at the edge when they do not meet). */
    CRect& bound(const CRect& other);
    /** Grows the rectangle to the union with the given one; an empty rectangle takes the other's place. */
    CRect& unite(const CRect& other);
    /** Rounds the edges outwards to whole units. */
    CRect& makeIntegral();
    CRect& normalize();

    constexpr bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const CRect& o) const { return !(*this == o); }
};

} // namespace VSTGUI

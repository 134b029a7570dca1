// CPoint: a point or a size in view coordinates.
#pragma once

#include "vstguibase.h"

namespace VSTGUI
{

// Holds an x and y pair, used as a position or a size, with arithmetic done on each coordinate
// separately. The offset calls and compound operators change the point and return it for chaining,
// while the plain operators leave it alone and return a new one.
struct CPoint
{
    // Converts implicitly, so a single number sets x alone: CPoint(5) is (5, 0).
    constexpr CPoint(CCoord x = 0., CCoord y = 0.) : x(x), y(y) {}

    CCoord x;
    CCoord y;

    CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    CPoint& offsetInverse(const CPoint& delta) { return offset(-delta.x, -delta.y); }
    CPoint& makeIntegral();

    // Compares exactly, with no tolerance, so values that differ only by rounding count as
    // different.
    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const CPoint& other) const { return !(*this == other); }
    constexpr CPoint operator+(const CPoint& other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(const CPoint& other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint operator*(CCoord factor) const { return {x * factor, y * factor}; }
    constexpr CPoint operator/(CCoord divisor) const { return {x / divisor, y / divisor}; }
    CPoint& operator+=(const CPoint& other) { return offset(other); }
    CPoint& operator-=(const CPoint& other) { return offsetInverse(other); }
    CPoint& operator*=(CCoord factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    CPoint& operator/=(CCoord divisor)
    {
        x /= divisor;
        y /= divisor;
        return *this;
    }
};

} // namespace VSTGUI

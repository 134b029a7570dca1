// Drawing enumerations and small value types: line style, draw mode, draw style, text alignment.
#pragma once

#include "cpoint.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace VSTGUI
{

// Supplies the small value types that drawing calls and the drawing state pass around by copy or
// constant reference. A draw mode packs an anti-aliasing choice and the non-integral flag into one
// integer, and its queries separate the two again. A line style combines cap, join and dash
// pattern, and owns its dash lengths. Lines and polygons are plain vectors of points or point
// pairs.
enum CDrawStyle : uint32_t
{
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked
};

enum CHoriTxtAlign : uint32_t
{
    kLeftText = 0,
    kCenterText,
    kRightText
};

enum CDrawModeFlags : uint32_t
{
    kAliasing = 0,
    kAntiAliasing = 1,
    /** Coordinates are used as given instead of being aligned to whole device pixels. */
    kNonIntegralMode = 0xF000000,
};

// Keeps the combination in the enumeration type: kAntiAliasing | kNonIntegralMode gives 0xF000001.
constexpr CDrawModeFlags operator|(CDrawModeFlags a, CDrawModeFlags b)
{
    return static_cast<CDrawModeFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

class CDrawMode
{
public:
    constexpr CDrawMode(CDrawModeFlags mode = kAliasing) : mode(mode) {}
    constexpr CDrawMode(uint32_t mode) : mode(static_cast<CDrawModeFlags>(mode)) {}

    // Masks out all four bits of kNonIntegralMode, so 0xF000001 becomes 1 and can be compared with
    // the plain modes.
    constexpr uint32_t modeIgnoringIntegralMode() const
    {
        return mode & ~static_cast<uint32_t>(kNonIntegralMode);
    }
    // A single one of the four flag bits is enough to make this false.
    constexpr bool integralMode() const { return (mode & kNonIntegralMode) == 0; }
    // Compares the whole remainder and does not test one bit, so a mode of 3 does not count as
    // anti-aliased.
    constexpr bool antiAliasing() const { return modeIgnoringIntegralMode() == kAntiAliasing; }
    constexpr uint32_t operator()() const { return mode; }

    constexpr bool operator==(const CDrawMode& o) const { return mode == o.mode; }
    constexpr bool operator!=(const CDrawMode& o) const { return mode != o.mode; }

private:
    uint32_t mode;
};

enum LineCap : uint32_t
{
    kLineCapButt = 0,
    kLineCapRound,
    kLineCapSquare
};

enum LineJoin : uint32_t
{
    kLineJoinMiter = 0,
    kLineJoinRound,
    kLineJoinBevel
};

class CLineStyle
{
public:
    using LineCap = VSTGUI::LineCap;
    using LineJoin = VSTGUI::LineJoin;
    using CoordVector = std::vector<CCoord>;
    // These repeat the namespace enumerators with the same values, so callers may qualify them
    // with the class name.
    static constexpr LineCap kLineCapButt = VSTGUI::kLineCapButt;
    static constexpr LineCap kLineCapRound = VSTGUI::kLineCapRound;
    static constexpr LineCap kLineCapSquare = VSTGUI::kLineCapSquare;
    static constexpr LineJoin kLineJoinMiter = VSTGUI::kLineJoinMiter;
    static constexpr LineJoin kLineJoinRound = VSTGUI::kLineJoinRound;
    static constexpr LineJoin kLineJoinBevel = VSTGUI::kLineJoinBevel;

    CLineStyle(LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.,
               uint32_t dashCount = 0, const CCoord* dashLengths = nullptr);
    CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, const CoordVector& dashLengths);

    LineCap getLineCap() const { return cap; }
    LineJoin getLineJoin() const { return join; }
    CCoord getDashPhase() const { return dashPhase; }
    // Derived from the vector, so the count follows any change made through the mutable
    // getDashLengths().
    uint32_t getDashCount() const { return static_cast<uint32_t>(dashLengths.size()); }
    const CoordVector& getDashLengths() const { return dashLengths; }

    void setLineCap(LineCap newCap) { cap = newCap; }
    void setLineJoin(LineJoin newJoin) { join = newJoin; }
    void setDashPhase(CCoord phase) { dashPhase = phase; }
    CoordVector& getDashLengths() { return dashLengths; }

    bool operator==(const CLineStyle& o) const;
    bool operator!=(const CLineStyle& o) const { return !(*this == o); }

private:
    LineCap cap;
    LineJoin join;
    CCoord dashPhase;
    CoordVector dashLengths;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

using LinePair = std::pair<CPoint, CPoint>;
using LineList = std::vector<LinePair>;
using PointList = std::vector<CPoint>;

} // namespace VSTGUI

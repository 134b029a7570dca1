// CColor: an RGBA colour with 8 bits per channel.
#pragma once

#include <cstdint>

namespace VSTGUI
{

// A default colour is opaque white, and one made from three channels is opaque too. The channels
// are stored independently, without multiplying the colour by alpha.
struct CColor
{
    constexpr CColor() = default;
    constexpr CColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : red(red), green(green), blue(blue), alpha(alpha)
    {
    }

    uint8_t red{255};
    uint8_t green{255};
    uint8_t blue{255};
    uint8_t alpha{255};

    constexpr bool operator==(const CColor& o) const
    {
        // Alpha counts too, so two fully transparent colours with different red, green or blue are
        // unequal.
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    constexpr bool operator!=(const CColor& o) const { return !(*this == o); }

    // The double divisor avoids integer division: 0 gives 0, 127 about 0.498 and 255 exactly 1.
    constexpr double normRed() const { return red / 255.; }
    constexpr double normGreen() const { return green / 255.; }
    constexpr double normBlue() const { return blue / 255.; }
    constexpr double normAlpha() const { return alpha / 255.; }
};

// White with zero alpha, so it is unequal to a transparent black.
inline constexpr CColor kTransparentCColor{255, 255, 255, 0};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};
inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127, 255};
inline constexpr CColor kRedCColor{255, 0, 0, 255};
inline constexpr CColor kGreenCColor{0, 255, 0, 255};
inline constexpr CColor kBlueCColor{0, 0, 255, 255};

} // namespace VSTGUI

// Premultiplying and undoing it with cairo's rounding.
#include "premultiplied_alpha.h"

#include <algorithm>

namespace VSTGUI
{

// Alpha is copied as it is and only the three colour channels are scaled by it.
uint32_t premultiply(uint32_t straight)
{
    const uint32_t a = straight >> 24;
    auto channel = [a](uint32_t c)
    {
        // Rounded division by 255 without a divide: a = 128, c = 100 gives t = 12928, then (50 +
        // 12928) >> 8 = 50, for 50.2 exactly.
        const uint32_t t = a * c + 0x80;
        return ((t >> 8) + t) >> 8;
    };
    return (a << 24) | (channel((straight >> 16) & 0xff) << 16) | (channel((straight >> 8) & 0xff) << 8) |
           channel(straight & 0xff);
}

uint32_t unpremultiply(uint32_t premultiplied)
{
    const uint32_t a = premultiplied >> 24;
    if (a == 0)
        return 0;
    // Adding a / 2 rounds to nearest. A colour above its alpha would exceed 255 and spill into the
    // next channel: c = 200, a = 128 gives 398, hence the cap.
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((premultiplied >> 16) & 0xff) << 16) |
           (channel((premultiplied >> 8) & 0xff) << 8) | channel(premultiplied & 0xff);
}

} // namespace VSTGUI

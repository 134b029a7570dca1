// OffscreenImage: the pixel store and the per-pixel comparison of two images.
#include "offscreen_image.h"

#include <algorithm>
#include <cstdlib>

namespace VSTGUI
{

OffscreenImage::OffscreenImage(int32_t width, int32_t height)
    : width(std::max(width, 1)), height(std::max(height, 1)),
      data(static_cast<size_t>(this->width) * static_cast<size_t>(this->height), 0u)
{
}

CColor OffscreenImage::getPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return kTransparentCColor;
    const uint32_t v = data[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    const uint32_t a = v >> 24;
    if (a == 0)
        return CColor(0, 0, 0, 0);
    auto channel = [a](uint32_t c)
    { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return CColor(channel((v >> 16) & 0xff), channel((v >> 8) & 0xff), channel(v & 0xff),
                  static_cast<uint8_t>(a));
}

ImageDifference compareImages(const OffscreenImage& a, const OffscreenImage& b, int32_t tolerance)
{
    ImageDifference result;
    result.sameSize = a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
    if (!result.sameSize)
        return result;
    const size_t count = static_cast<size_t>(a.getWidth()) * static_cast<size_t>(a.getHeight());
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t pa = a.pixels()[i];
        const uint32_t pb = b.pixels()[i];
        if (pa == pb)
            continue;
        int32_t delta = 0;
        for (int shift = 0; shift < 32; shift += 8)
            delta = std::max(delta, std::abs(static_cast<int32_t>((pa >> shift) & 0xff) -
                                             static_cast<int32_t>((pb >> shift) & 0xff)));
        result.maxChannelDelta = std::max(result.maxChannelDelta, delta);
        if (delta > tolerance)
            ++result.mismatchedPixels;
    }
    return result;
}

} // namespace VSTGUI

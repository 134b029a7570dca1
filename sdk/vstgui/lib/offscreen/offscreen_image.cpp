// OffscreenImage: the pixel store and the per-pixel comparison of two images.
#include "offscreen_image.h"

#include "premultiplied_alpha.h"

#include <algorithm>
#include <cstdlib>

namespace VSTGUI
{

// Stores one word per pixel in unpadded rows and reads them back as colours or compares them. The
// constructor raises each side to at least 1 and sizes the data from the members, written
// this->width because the parameter of that name is not clamped. getPixel undoes the
// premultiplication; compareImages works on the stored words.
OffscreenImage::OffscreenImage(int32_t width, int32_t height)
    : width(std::max(width, 1)), height(std::max(height, 1)),
      data(static_cast<size_t>(this->width) * static_cast<size_t>(this->height), 0u)
{
}

CColor OffscreenImage::getPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return kTransparentCColor;
    // Row by row: in an image 4 wide, pixel (2, 1) is word 1 * 4 + 2 = 6.
    const uint32_t v =
        unpremultiply(data[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
    auto channel = [v](int shift) { return static_cast<uint8_t>((v >> shift) & 0xff); };
    return CColor(channel(16), channel(8), channel(0), channel(24));
}

ImageDifference compareImages(const OffscreenImage& a, const OffscreenImage& b, int32_t tolerance)
{
    ImageDifference result;
    result.sameSize = a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
    // The counts stay 0 for different sizes, so callers should ask matches(), which checks
    // sameSize too.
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
        // Recorded even within the tolerance. With a tolerance of 2, a pixel whose channels differ
        // by 1 and 3 has a delta of 3 and counts once.
        result.maxChannelDelta = std::max(result.maxChannelDelta, delta);
        if (delta > tolerance)
            ++result.mismatchedPixels;
    }
    return result;
}

} // namespace VSTGUI

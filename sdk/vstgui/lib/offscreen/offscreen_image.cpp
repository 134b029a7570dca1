// OffscreenImage: a cairo image surface with PNG input and output, and the per-pixel comparison of two
// images.
#include "offscreen_image.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace VSTGUI
{

namespace
{
cairo_surface_t* newSurface(int32_t width, int32_t height)
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
}

uint32_t rawPixel(cairo_surface_t* surface, int32_t x, int32_t y)
{
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint32_t value;
    std::memcpy(&value, data + y * stride + x * 4, sizeof(value));
    return value;
}
} // namespace

OffscreenImage::OffscreenImage(int32_t width, int32_t height)
    : surface(newSurface(width, height)), width(std::max(width, 1)), height(std::max(height, 1))
{
}

OffscreenImage::OffscreenImage(cairo_surface_t* adopted)
    : surface(adopted), width(cairo_image_surface_get_width(adopted)),
      height(cairo_image_surface_get_height(adopted))
{
}

OffscreenImage::OffscreenImage(OffscreenImage&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)), width(other.width), height(other.height)
{
}

OffscreenImage& OffscreenImage::operator=(OffscreenImage&& other) noexcept
{
    if (this != &other)
    {
        if (surface)
            cairo_surface_destroy(surface);
        surface = std::exchange(other.surface, nullptr);
        width = other.width;
        height = other.height;
    }
    return *this;
}

OffscreenImage::OffscreenImage(const OffscreenImage& other)
    : surface(newSurface(other.width, other.height)), width(other.width), height(other.height)
{
    if (!other.surface)
        return;
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, other.surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

OffscreenImage& OffscreenImage::operator=(const OffscreenImage& other)
{
    if (this != &other)
        *this = OffscreenImage(other);
    return *this;
}

OffscreenImage::~OffscreenImage()
{
    if (surface)
        cairo_surface_destroy(surface);
}

std::optional<OffscreenImage> OffscreenImage::readPng(const std::string& path)
{
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(loaded);
        return std::nullopt;
    }
    // Pictures without alpha load as RGB24; bring them to the one format the comparison reads.
    OffscreenImage image(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, loaded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(loaded);
    cairo_surface_flush(image.surface);
    return image;
}

CColor OffscreenImage::getPixel(int32_t x, int32_t y) const
{
    if (!surface || x < 0 || y < 0 || x >= width || y >= height)
        return kTransparentCColor;
    cairo_surface_flush(surface);
    const uint32_t v = rawPixel(surface, x, y);
    const uint32_t a = v >> 24;
    if (a == 0)
        return CColor(0, 0, 0, 0);
    auto channel = [a](uint32_t c)
    { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return CColor(channel((v >> 16) & 0xff), channel((v >> 8) & 0xff), channel(v & 0xff),
                  static_cast<uint8_t>(a));
}

bool OffscreenImage::writePng(const std::string& path) const
{
    if (!surface)
        return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

ImageDifference compareImages(const OffscreenImage& a, const OffscreenImage& b, int32_t tolerance)
{
    ImageDifference result;
    result.sameSize = a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
    if (!result.sameSize || !a.getSurface() || !b.getSurface())
        return result;
    cairo_surface_flush(a.getSurface());
    cairo_surface_flush(b.getSurface());
    for (int32_t y = 0; y < a.getHeight(); ++y)
    {
        for (int32_t x = 0; x < a.getWidth(); ++x)
        {
            const uint32_t pa = rawPixel(a.getSurface(), x, y);
            const uint32_t pb = rawPixel(b.getSurface(), x, y);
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
    }
    return result;
}

} // namespace VSTGUI

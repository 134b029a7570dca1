// OffscreenImage: an ARGB picture in memory that can be written to and read from PNG files.
#pragma once

#include "../ccolor.h"

#include <memory>
#include <optional>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

class OffscreenImage
{
public:
    /** A transparent image of the size in pixels (at least 1 × 1). */
    OffscreenImage(int32_t width, int32_t height);
    static std::optional<OffscreenImage> readPng(const std::string& path);

    OffscreenImage(OffscreenImage&& other) noexcept;
    OffscreenImage& operator=(OffscreenImage&& other) noexcept;
    OffscreenImage(const OffscreenImage& other);
    OffscreenImage& operator=(const OffscreenImage& other);
    ~OffscreenImage();

    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    /** The unpremultiplied colour at a pixel; transparent outside the image. */
    CColor getPixel(int32_t x, int32_t y) const;
    bool writePng(const std::string& path) const;

    cairo_surface_t* getSurface() const { return surface; }

private:
    explicit OffscreenImage(cairo_surface_t* adopted);
    cairo_surface_t* surface{nullptr};
    int32_t width{0};
    int32_t height{0};
};

/** How far two images differ: pixels whose channels differ by more than the tolerance. */
struct ImageDifference
{
    bool sameSize{false};
    int64_t mismatchedPixels{0};
    int32_t maxChannelDelta{0};
    bool matches() const { return sameSize && mismatchedPixels == 0; }
};

ImageDifference compareImages(const OffscreenImage& a, const OffscreenImage& b, int32_t tolerance);

} // namespace VSTGUI

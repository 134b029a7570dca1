// OffscreenImage: a picture in memory, premultiplied 32-bit pixels, that can be written to and read from PNG
// files.
#pragma once

#include "../ccolor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI
{

class OffscreenImage
{
public:
    /** A transparent image of the size in pixels (at least 1 × 1). */
    OffscreenImage(int32_t width, int32_t height);
    /** Each system reads and writes PNG with its own library (cairo's, WIC's). */
    static std::optional<OffscreenImage> readPng(const std::string& path);
    bool writePng(const std::string& path) const;

    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    /** The unpremultiplied colour at a pixel; transparent outside the image. */
    CColor getPixel(int32_t x, int32_t y) const;

    /** Rows of premultiplied pixels without padding, one 32-bit word each with alpha in the top byte and blue
     *  in the lowest: cairo's ARGB32 and WIC's 32bppPBGRA alike, so both draw into it directly. */
    uint32_t* pixels() { return data.data(); }
    const uint32_t* pixels() const { return data.data(); }
    int32_t getStride() const { return width * 4; }

private:
    int32_t width{0};
    int32_t height{0};
    std::vector<uint32_t> data;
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

// The tolerant picture comparison: cell means within a channel tolerance, and text colour found in every
// text's box.
#include "tolerant_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kiv::test
{

namespace
{
using VSTGUI::CColor;
using VSTGUI::OffscreenImage;

// A channel of a cell's mean may be this far off. A cap left off a 5-wide line at zoom 1 covers 10 of a
// cell's 64 pixels (about 35 levels on the dark background), and glyphs of two text engines differ by up to
// about 45 in a cell; a shape in another colour or moved by 3 pixels is 80 and more off.
constexpr int32_t kCellTolerance = 52;
// A pixel counts as the text's when every channel is this close to the text colour.
constexpr int32_t kTextColourTolerance = 56;

int32_t cellSize(double zoom)
{
    return std::max(4, static_cast<int32_t>(std::lround(8. * zoom)));
}

/** The mean of each premultiplied channel over the cell. */
void cellMean(const OffscreenImage& image, int32_t x0, int32_t y0, int32_t size, int32_t mean[4])
{
    int64_t sum[4] = {0, 0, 0, 0};
    int32_t count = 0;
    for (int32_t y = y0; y < std::min(y0 + size, image.getHeight()); ++y)
        for (int32_t x = x0; x < std::min(x0 + size, image.getWidth()); ++x)
        {
            const uint32_t p = image.pixels()[static_cast<size_t>(y) * image.getWidth() + x];
            for (int c = 0; c < 4; ++c)
                sum[c] += (p >> (8 * c)) & 0xff;
            ++count;
        }
    for (int c = 0; c < 4; ++c)
        mean[c] = count ? static_cast<int32_t>(sum[c] / count) : 0;
}

bool near(const CColor& a, const CColor& b)
{
    return std::abs(a.red - b.red) <= kTextColourTolerance &&
           std::abs(a.green - b.green) <= kTextColourTolerance &&
           std::abs(a.blue - b.blue) <= kTextColourTolerance && a.alpha > 0;
}

int32_t textPixels(const OffscreenImage& image, const VSTGUI::TextArea& area)
{
    int32_t count = 0;
    const auto left = static_cast<int32_t>(std::floor(area.box.left));
    const auto top = static_cast<int32_t>(std::floor(area.box.top));
    const auto right = static_cast<int32_t>(std::ceil(area.box.right));
    const auto bottom = static_cast<int32_t>(std::ceil(area.box.bottom));
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if (near(image.getPixel(x, y), area.colour))
                ++count;
    return count;
}
} // namespace

TolerantDifference compareTolerantly(const OffscreenImage& actual, const OffscreenImage& reference,
                                     double zoom, const std::vector<VSTGUI::TextArea>& texts)
{
    TolerantDifference result;
    result.sameSize =
        actual.getWidth() == reference.getWidth() && actual.getHeight() == reference.getHeight();
    if (!result.sameSize)
        return result;
    const int32_t size = cellSize(zoom);
    for (int32_t y = 0; y < actual.getHeight(); y += size)
        for (int32_t x = 0; x < actual.getWidth(); x += size)
        {
            int32_t a[4];
            int32_t b[4];
            cellMean(actual, x, y, size, a);
            cellMean(reference, x, y, size, b);
            int32_t delta = 0;
            for (int c = 0; c < 4; ++c)
                delta = std::max(delta, std::abs(a[c] - b[c]));
            ++result.cells;
            if (delta > result.worstCellDelta)
            {
                result.worstCellDelta = delta;
                result.worstCell = VSTGUI::CPoint(x, y);
            }
            if (delta > kCellTolerance)
                ++result.cellsOff;
        }
    // Glyphs differ between text engines, but a third of the reference's text-coloured pixels must be there.
    for (const auto& text : texts)
    {
        const int32_t expected = textPixels(reference, text);
        if (expected >= 3 && textPixels(actual, text) * 3 < expected)
            result.missingTexts.push_back(text.text);
    }
    return result;
}

} // namespace kiv::test

// The kept coverage masks: a shape painted through one gives the pixels of painting it directly, in its
// colour, under its clip, and a shape moved by part of a pixel is not taken for another.
#include "vstgui/lib/offscreen/offscreen_draw_context.h"
#include "vstgui/lib/offscreen/offscreen_image.h"
#include "vstgui/lib/platform/linux/cairo/coverage_cache.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

using namespace VSTGUI;
using Cairo::CoverageCache;

// Each test starts and ends with an emptied cache, because the cache is one instance shared by the
// whole process and the tests assert exact counts. The tests paint a shape several times through
// paint and compare the pictures: the first paint after a release keeps nothing, the second makes
// the mask, and the third is the first hit.
class CoverageCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { CoverageCache::release(); }
    void TearDown() override { CoverageCache::release(); }

    // Gives each paint a new picture of its own, so only the cache can carry anything from one
    // call to the next. The shape's coordinates stay in a 100 by 100 space whatever the zoom; at
    // 1.5 the picture is 150 pixels wide.
    static OffscreenImage paint(double zoom, const std::function<void(CDrawContext&)>& draw)
    {
        OffscreenImage image(static_cast<int32_t>(100 * zoom), static_cast<int32_t>(100 * zoom));
        auto drawing = createOffscreenDrawContext(image);
        drawing->beginDraw();
        drawing->setFillColor(kBlackCColor);
        // Filled before the transform is set, so this rectangle is given in pixels and covers the
        // whole picture.
        drawing->drawRect(CRect(0, 0, 100 * zoom, 100 * zoom), kDrawFilled);
        CDrawContext::Transform t(*drawing, CGraphicsTransform().scale(zoom));
        // Without kNonIntegralMode the fractional coordinates could be rounded to whole pixels,
        // and the shapes would no longer test partial coverage.
        drawing->setDrawMode(kAntiAliasing | kNonIntegralMode);
        draw(*drawing);
        drawing->endDraw();
        return image;
    }
};

// A disc, a knob's arc as a gently turning polyline, a sharp stroked polygon and a round rectangle.
const std::function<void(CDrawContext&)> kShapes[] = {
    [](CDrawContext& c)
    {
        c.setFillColor(CColor(200, 120, 40, 255));
        c.drawEllipse(CRect(10.3, 12.7, 70.1, 80.4), kDrawFilled);
    },
    [](CDrawContext& c)
    {
        PointList arc;
        for (int i = 0; i <= 135; ++i)
        {
            // The angle runs from -2.356 to 2.356 in 135 steps of about two degrees, with zero at
            // the top. The first point lies at the lower left, near (29.0, 71.8).
            const double a = -2.356 + i * 4.712 / 135;
            arc.emplace_back(50.25 + std::sin(a) * 30, 50.6 - std::cos(a) * 30);
        }
        c.setFrameColor(CColor(74, 168, 255, 200));
        c.setLineWidth(5);
        c.setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
        c.drawPolygon(arc, kDrawStroked);
    },
    [](CDrawContext& c)
    {
        c.setFrameColor(kWhiteCColor);
        c.setLineWidth(3);
        c.drawPolygon({CPoint(10, 10), CPoint(90, 30), CPoint(20, 85.5)}, kDrawStroked);
    },
    [](CDrawContext& c)
    {
        auto path = owned(c.createRoundRectGraphicsPath(CRect(5.5, 20.2, 95, 60), 8));
        c.setFillColor(CColor(90, 90, 90, 128));
        c.drawGraphicsPath(path, CDrawContext::kPathFilled);
    },
};

TEST_F(CoverageCacheTest, AShapePaintedThroughAKeptMaskHasThePixelsOfItsFirstPaint)
{
    for (const double zoom : {1., 1.5, 2.})
        for (size_t s = 0; s < std::size(kShapes); ++s)
        {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", shape " << s);
            // The release also has to bring the counts back to zero, since the expectations below
            // are the same for every shape and zoom.
            CoverageCache::release();
            const OffscreenImage first = paint(zoom, kShapes[s]);
            EXPECT_EQ(CoverageCache::instance().statistics().masksMade, 0)
                << "a shape seen once keeps nothing";
            for (int again = 0; again < 2; ++again)
            {
                // A tolerance of 0 demands identical pixels, both for the paint that makes the
                // mask and for the one that reuses it.
                const auto difference = compareImages(paint(zoom, kShapes[s]), first, 0);
                EXPECT_TRUE(difference.matches())
                    << difference.mismatchedPixels << " pixels, up to " << difference.maxChannelDelta;
            }
            const auto counts = CoverageCache::instance().statistics();
            EXPECT_EQ(counts.masksMade, 1);
            EXPECT_EQ(counts.hits, 1);
        }
}

TEST_F(CoverageCacheTest, TheMaskTakesEachPaintsColourAndClipAndAMovedShapeIsItsOwn)
{
    const auto disc = [](const CColor& colour, double dx, const CRect& clip)
    {
        return [=](CDrawContext& c)
        {
            c.setClipRect(clip);
            c.setFillColor(colour);
            c.drawEllipse(CRect(20 + dx, 20, 80 + dx, 80), kDrawFilled);
        };
    };
    const CRect all(0, 0, 100, 100);
    paint(1., disc(kWhiteCColor, 0, all));
    paint(1., disc(kWhiteCColor, 0, all)); // kept from here on
    // The mask was made by white paints, so a red centre shows that it holds coverage and not
    // colour.
    const auto red = paint(1., disc(kRedCColor, 0, all));
    EXPECT_EQ(red.getPixel(50, 50), kRedCColor);
    const auto clipped = paint(1., disc(kWhiteCColor, 0, CRect(0, 0, 50, 100)));
    EXPECT_EQ(clipped.getPixel(40, 50), kWhiteCColor);
    // The point (60, 50) lies inside the disc but right of the clip's edge at 50, so the
    // background must remain.
    EXPECT_EQ(clipped.getPixel(60, 50), kBlackCColor);
    EXPECT_EQ(CoverageCache::instance().statistics().hits, 2);

    CoverageCache::release();
    // Painted into an emptied cache, this is the reference made without any kept mask.
    const auto shiftedDirect = paint(1., disc(kWhiteCColor, 0.4, all));
    CoverageCache::release();
    paint(1., disc(kWhiteCColor, 0, all));
    paint(1., disc(kWhiteCColor, 0, all));
    // The mask of the unshifted disc is kept by now; if a shift of 0.4 were taken for the same
    // shape, this picture would differ from the reference.
    const auto shifted = paint(1., disc(kWhiteCColor, 0.4, all));
    EXPECT_TRUE(compareImages(shifted, shiftedDirect, 0).matches());
}

} // namespace

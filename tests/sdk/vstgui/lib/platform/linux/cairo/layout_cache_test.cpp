// The kept pango layouts: text drawn and measured from them is the same as from fresh ones, at any zoom.
#include "vstgui/lib/offscreen/offscreen_draw_context.h"
#include "vstgui/lib/offscreen/offscreen_image.h"
#include "vstgui/lib/platform/linux/cairo/layout_cache.h"
#include "vstgui/lib/platform/linux/cairo/text_layout.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace VSTGUI;

// The layer is started and stopped around each test. The tests fill the cache through drawText and
// the measuring calls, then check that later answers from it equal those obtained at first.
class LayoutCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { VSTGUI::init(nullptr); }
    void TearDown() override { VSTGUI::exit(); }

    // The text drawn at a zoom, antialiased or not, in a picture of its own.
    static OffscreenImage drawText(const std::string& text, double zoom, bool antialias = true)
    {
        // The picture grows with the zoom, from 120 by 30 at 1 to 240 by 60 at 2, so the scaled
        // text keeps its place in it.
        OffscreenImage image(static_cast<int32_t>(120 * zoom), static_cast<int32_t>(30 * zoom));
        auto drawing = createOffscreenDrawContext(image);
        drawing->beginDraw();
        CDrawContext::Transform t(*drawing, CGraphicsTransform().scale(zoom));
        const auto font = makeOwned<CFontDesc>("Sans", 14.);
        drawing->setFont(font);
        drawing->setFontColor(kWhiteCColor);
        drawing->drawString(text.c_str(), CPoint(4, 20), antialias);
        drawing->endDraw();
        return image;
    }
};

TEST_F(LayoutCacheTest, KeptLayoutsDrawAsFreshOnesWhenTheZoomChangesBackAndForth)
{
    struct Reference
    {
        double zoom;
        bool antialias;
        OffscreenImage picture;
    };
    // Six references, one for each pair of zoom and antialiasing, each drawn after a release so
    // that no earlier setting can colour it.
    std::vector<Reference> fresh;
    for (const double zoom : {1., 1.5, 2.})
        for (const bool antialias : {true, false})
        {
            Cairo::LayoutCache::release(); // nothing kept: laid out afresh
            fresh.push_back({zoom, antialias, drawText("Ramp 4.0 q", zoom, antialias)});
        }
    Cairo::LayoutCache::release();
    // Each draw differs from the one before in zoom or antialiasing, and a new round goes from 2
    // back to 1, so a layout still holding the previous settings would show up as differing
    // pixels.
    for (int round = 0; round < 3; ++round)
        for (const Reference& r : fresh)
        {
            SCOPED_TRACE(testing::Message()
                         << "round " << round << ", zoom " << r.zoom << ", antialias " << r.antialias);
            EXPECT_TRUE(compareImages(drawText("Ramp 4.0 q", r.zoom, r.antialias), r.picture, 0).matches());
        }
}

TEST_F(LayoutCacheTest, WidthsStayRightWhenDrawingIntervenesAndWhenMoreTextsThanItKeepsComeAndGo)
{
    const CFontDesc font("Sans", 12.);
    std::vector<double> first;
    // The multiplier makes 300 different texts, from 0 up to 2367781.
    for (int i = 0; i < 300; ++i)
        first.push_back(Cairo::measureStringWidth(font, std::to_string(i * 7919).c_str()));
    // Drawing at another zoom in between must not leave its scale in what is measured afterwards.
    drawText("Ramp 4.0 q", 2.);
    // Going backwards asks for the latest texts first and the earliest last, so both recently used
    // and long unused texts are measured again.
    for (int i = 299; i >= 0; --i)
        EXPECT_EQ(Cairo::measureStringWidth(font, std::to_string(i * 7919).c_str()),
                  first[static_cast<size_t>(i)])
            << i;
    // Same family and size as font, so only the face tells the two apart; a cache that ignored it
    // would give equal widths.
    const CFontDesc bold("Sans", 12., CFontDesc::kBoldFace);
    EXPECT_GT(Cairo::measureStringWidth(bold, "Wide words"), Cairo::measureStringWidth(font, "Wide words"));
    EXPECT_GT(Cairo::fontCapHeight(CFontDesc("Sans", 24.)), Cairo::fontCapHeight(font) * 1.5);
}

} // namespace

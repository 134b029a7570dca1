// The forgiving picture comparison that Windows' picture tests use: it passes the layer's test picture as
// this system draws it, and fails it with a wrong colour, a shifted view, a missing or recoloured text.
#include "reference_picture.h"
#include "snapshot_scene.h"
#include "tolerant_picture.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

using namespace VSTGUI;

namespace
{

constexpr CColor kSceneGreen{79, 209, 139, 255};
constexpr CColor kSceneText{237, 238, 240, 255};

constexpr CColor kSceneBackground{30, 32, 36, 255};

/** Draws again in another colour what was drawn in one on the scene's background: each pixel that is a blend
 *  of the two becomes the same blend of the background and the new colour, as drawing in it would give. */
void recolour(OffscreenImage& image, const CColor& from, const CColor& to)
{
    const double span[3] = {double(from.red - kSceneBackground.red),
                            double(from.green - kSceneBackground.green),
                            double(from.blue - kSceneBackground.blue)};
    const double spanSquared = span[0] * span[0] + span[1] * span[1] + span[2] * span[2];
    for (int32_t y = 0; y < image.getHeight(); ++y)
        for (int32_t x = 0; x < image.getWidth(); ++x)
        {
            const CColor p = image.getPixel(x, y);
            const double offset[3] = {double(p.red - kSceneBackground.red),
                                      double(p.green - kSceneBackground.green),
                                      double(p.blue - kSceneBackground.blue)};
            const double t = (offset[0] * span[0] + offset[1] * span[1] + offset[2] * span[2]) / spanSquared;
            bool onTheLine = t > 0.05 && t < 1.05;
            for (int c = 0; c < 3; ++c)
                onTheLine = onTheLine && std::abs(offset[c] - t * span[c]) <= 6.;
            if (!onTheLine)
                continue;
            auto blend = [t](uint8_t b, uint8_t n)
            { return static_cast<uint32_t>(std::lround(std::clamp(b + t * (n - b), 0., 255.))); };
            image.pixels()[static_cast<size_t>(y) * image.getWidth() + x] =
                0xff000000u | (blend(kSceneBackground.red, to.red) << 16) |
                (blend(kSceneBackground.green, to.green) << 8) | blend(kSceneBackground.blue, to.blue);
        }
}

struct ComparisonCase
{
    const char* name;
    /** Changes the scene's frame before it is drawn. */
    std::function<void(CFrame&)> alterFrame;
    /** Changes the picture after it is drawn. */
    std::function<void(OffscreenImage&)> alterPicture;
    bool matches;
};

void PrintTo(const ComparisonCase& c, std::ostream* out)
{
    *out << c.name;
}

class VstguiPictureComparison : public ::testing::TestWithParam<std::tuple<ComparisonCase, double>>
{
protected:
    static void SetUpTestSuite()
    {
        robotoFound = vstgui_snapshots::startLayerWithFonts(VSTGUI_SNAPSHOT_RESOURCES);
    }
    static void TearDownTestSuite() { vstgui_snapshots::stopLayer(); }
    static inline bool robotoFound = false;
};

TEST_P(VstguiPictureComparison, PassesOnlyTheSceneAsDrawn)
{
    ASSERT_TRUE(robotoFound);
    const auto& [c, zoom] = GetParam();
    CFrame* frame = vstgui_snapshots::makeSceneFrame();
    frame->setZoom(zoom);
    // The texts are where the true scene has them, as a test finds them.
    const auto texts = collectTextAreas(*frame);
    if (c.alterFrame)
        c.alterFrame(*frame);
    OffscreenImage picture = renderFrame(*frame);
    frame->close();
    if (c.alterPicture)
        c.alterPicture(picture);
    const auto reference = OffscreenImage::readPng(std::string(VSTGUI_REFERENCE_DIR) + "/scene_zoom" +
                                                   std::to_string(static_cast<int>(zoom)) + ".png");
    ASSERT_TRUE(reference.has_value());
    const auto difference = kiv::test::compareTolerantly(picture, *reference, zoom, texts);
    EXPECT_EQ(difference.matches(), c.matches)
        << difference.cellsOff << " of " << difference.cells << " cells off, worst "
        << difference.worstCellDelta << " at " << difference.worstCell.x << ", " << difference.worstCell.y
        << ", " << difference.missingTexts.size() << " texts missing";
    std::printf("%s zoom %g: %d cells off, worst %d, %d texts missing\n", c.name, zoom, difference.cellsOff,
                difference.worstCellDelta, static_cast<int>(difference.missingTexts.size()));
    EXPECT_EQ(texts.size(), 4u);
}

const ComparisonCase kCases[] = {
    {"AsDrawn", {}, {}, true},
    {"WrongShapeColour",
     {},
     [](OffscreenImage& p) { recolour(p, kSceneGreen, CColor(209, 139, 79)); },
     false},
    {"WrongTextColour", {}, [](OffscreenImage& p) { recolour(p, kSceneText, CColor(164, 168, 176)); }, false},
    {"ShapesShifted",
     [](CFrame& f)
     {
         CRect moved = f.getView(0)->getViewSize();
         f.getView(0)->setViewSize(moved.offset(3, 0));
     },
     {},
     false},
    {"TextMissing", [](CFrame& f) { f.getView(1)->setVisible(false); }, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, VstguiPictureComparison,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(1.0, 2.0)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 1.0 ? "Zoom1" : "Zoom2");
                         });

} // namespace

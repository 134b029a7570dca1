// Tests of drawing: the context's state and text placement, the recording context, and the pixels of the
// system's drawing back end.
#include "drawing_fidelity.h"
#include "scratch_folder.h"
#include "vstgui/lib/offscreen/offscreen_draw_context.h"
#include "vstgui/lib/offscreen/offscreen_image.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "vstgui/lib/testing/recording_draw_context.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace VSTGUI;

namespace
{

using Kind = DrawRecord::Kind;

// A font passed alone is used as it is, by pointer. A size or style makes the context take a
// changed copy, since the caller's font may be shared with other views. A null font leaves the
// context with some font, so getFont gives no null here.
TEST(VstguiDrawContext, SetFontWithSizeOrStyleUsesACopy)
{
    RecordingDrawContext context;
    auto font = makeOwned<CFontDesc>("Roboto", 11, CFontDesc::kNormalFace);
    context.setFont(font);
    EXPECT_EQ(context.getFont(), font.get());
    context.setFont(font, 20, CFontDesc::kBoldFace);
    ASSERT_NE(context.getFont(), font.get());
    EXPECT_EQ(context.getFont()->getSize(), 20);
    EXPECT_EQ(context.getFont()->getStyle(), CFontDesc::kBoldFace);
    EXPECT_EQ(font->getSize(), 11); // the caller's font is untouched
    context.setFont(nullptr);
    EXPECT_NE(context.getFont(), nullptr);
}

// The line style is changed only after the save, so restoring must bring back the default solid
// style and not just values set explicitly. The second restore finds nothing saved and must leave
// the state alone.
TEST(VstguiDrawContext, SaveAndRestoreBringBackTheState)
{
    RecordingDrawContext context;
    context.setFillColor(CColor(1, 2, 3));
    context.setLineWidth(2);
    context.setDrawMode(kAntiAliasing);
    context.saveGlobalState();
    context.setFillColor(CColor(9, 9, 9));
    context.setLineWidth(7);
    context.setDrawMode(kAliasing);
    context.setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
    context.restoreGlobalState();
    EXPECT_EQ(context.getFillColor(), CColor(1, 2, 3));
    EXPECT_EQ(context.getLineWidth(), 2);
    EXPECT_EQ(context.getDrawMode(), CDrawMode(kAntiAliasing));
    EXPECT_EQ(context.getLineStyle(), kLineSolid);
    context.restoreGlobalState(); // more restores than saves change nothing
    EXPECT_EQ(context.getFillColor(), CColor(1, 2, 3));
}

TEST(VstguiDrawContext, ClipRectIsReadBackInTheCurrentCoordinates)
{
    RecordingDrawContext context(CRect(0, 0, 400, 400));
    CDrawContext::Transform zoom(context, CGraphicsTransform().scale(2));
    // The clip is given in zoomed units: at scale 2 it covers 20 to 40 across and 20 to 60 down in
    // the context's own units. Reading it back undoes the transform.
    context.setClipRect(CRect(10, 10, 20, 30));
    CRect clip;
    EXPECT_EQ(context.getClipRect(clip), CRect(10, 10, 20, 30));
    {
        // Inside the move, x = 0 lies where x = 10 was, so the clip's 10 to 20 reads as 0 to 10
        // and y stays. The move ends with its block, before the reset below is checked.
        CDrawContext::Transform move(context, CGraphicsTransform().translate(10, 0));
        EXPECT_EQ(context.getClipRect(clip), CRect(0, 10, 10, 30));
    }
    context.resetClipRect();
    // Without a clip the whole surface is returned, again in current units: 400 / 2 = 200.
    EXPECT_EQ(context.getClipRect(clip), CRect(0, 0, 200, 200));
}

/** Text placement of the base class, observed through the point form of drawString. */
class PlacementContext : public RecordingDrawContext
{
public:
    using CDrawContext::drawLine;
    using RecordingDrawContext::RecordingDrawContext;
    // Skips the recording override and runs the base class's placement, which ends in the point
    // form of drawString. That form is still recorded, so the computed baseline can be read from
    // the records.
    void drawString(UTF8StringPtr s, const CRect& r, const CHoriTxtAlign a, bool aa) override
    {
        CDrawContext::drawString(s, r, a, aa);
    }
    using RecordingDrawContext::drawString;
    // A fixed width keeps the expected positions independent of the installed fonts.
    CCoord getStringWidth(UTF8StringPtr) override { return 40; }
    CCoord capHeight{8};

protected:
    // A value of -1 stands for a font that reports no cap height and sends the placement to its
    // rule by font size.
    CCoord getCurrentFontCapHeight() override { return capHeight; }
};

// The rectangle's centre is y = 10, so a cap height of 8 puts the baseline at 10 + 4 = 14. Text 40
// wide in 100 starts at 0, at (100 - 40) / 2 = 30 or at 100 - 40 = 60. Without a cap height, size
// 11 gives 10 + 5.5 + 1 = 16.5.
TEST(VstguiDrawContext, StringsAreCentredVerticallyByCapHeightAndAlignedHorizontally)
{
    struct Case
    {
        CHoriTxtAlign align;
        CCoord capHeight;
        CPoint baseline;
    };
    // Rect 0..100 × 0..20; width 40; baseline = centre + cap height / 2, or the size rule without one.
    const Case cases[] = {
        {kLeftText, 8, {0, 14}},
        {kCenterText, 8, {30, 14}},
        {kRightText, 8, {60, 14}},
        {kLeftText, -1, {0, 10 + 11 / 2. + 1}},
    };
    for (const auto& c : cases)
    {
        PlacementContext context;
        context.capHeight = c.capHeight;
        context.setFont(makeOwned<CFontDesc>("Roboto", 11));
        context.clear();
        context.drawString("Hi", CRect(0, 0, 100, 20), c.align, true);
        const auto points = context.recordsOf(Kind::DrawStringAtPoint);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].points[0], c.baseline) << c.align << " " << c.capHeight;
    }
}

TEST(VstguiRecordingDrawContext, RecordsCallsWithTheirArguments)
{
    RecordingDrawContext context;
    context.setDrawMode(kAntiAliasing | kNonIntegralMode);
    auto* path = context.createRoundRectGraphicsPath(CRect(0, 0, 100, 30), 10);
    context.setFillColor(CColor(79, 209, 139));
    context.drawGraphicsPath(path, CDrawContext::kPathFilled);
    // The path is released right after drawing, yet its elements are read from the record below: a
    // record must hold the elements themselves and not depend on the path's life.
    path->forget();
    context.setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
    context.drawLine(CPoint(1, 2), CPoint(3, 4));
    context.drawEllipse(CRect(0, 0, 10, 10), kDrawFilled);
    context.setFont(makeOwned<CFontDesc>("Roboto", 11));
    context.drawString("Ramp", CRect(0, 0, 50, 18), kLeftText, true);

    const auto& r = context.getRecords();
    // Nine records for nine context calls, in call order; releasing the path is no drawing call
    // and leaves none. The indices below rely on this count, so the test stops if it differs.
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0].kind, Kind::SetDrawMode);
    EXPECT_EQ(r[0].drawMode, CDrawMode(kAntiAliasing | kNonIntegralMode));
    EXPECT_EQ(r[1].kind, Kind::CreateRoundRectGraphicsPath);
    EXPECT_EQ(r[1].number, 10);
    EXPECT_EQ(r[3].kind, Kind::DrawGraphicsPath);
    ASSERT_EQ(r[3].pathElements.size(), 1u);
    EXPECT_EQ(r[3].pathElements[0].type, CGraphicsPath::Element::kRoundRect);
    EXPECT_EQ(r[5].points, (PointList{CPoint(1, 2), CPoint(3, 4)}));
    EXPECT_EQ(r[8].kind, Kind::DrawStringInRect);
    EXPECT_EQ(r[8].text, "Ramp");
    EXPECT_EQ(r[8].align, kLeftText);
    // The text form has one line per call and shows arguments the caller left out as well: setFont
    // was given a font alone, and its size and style appear as 0 and -1.
    EXPECT_EQ(context.toString(), "setDrawMode(251658241)\n"
                                  "createRoundRectGraphicsPath([0,0,100,30], 10)\n"
                                  "setFillColor(79,209,139,255)\n"
                                  "drawGraphicsPath({roundRect[0,0,100,30]r10}, filled)\n"
                                  "setLineStyle(cap 1, join 1, dashes 0)\n"
                                  "drawLine((1,2), (3,4))\n"
                                  "drawEllipse([0,0,10,10], filled)\n"
                                  "setFont(\"Roboto\", 11, 0; size 0, style -1)\n"
                                  "drawString(\"Ramp\", [0,0,50,18], left, antialias)\n");
}

// For a side of 10 the radius 20 is cut to 10 / 2 = 5, and the negative radius becomes 0. The
// bounding box joins all elements: the line widens it to -5 and 120 across, while the rectangles
// still set 0 to 10 down.
TEST(VstguiGraphicsPath, RoundRectRadiusIsLimitedToHalfTheShorterSide)
{
    CGraphicsPath path;
    path.addRoundRect(CRect(0, 0, 100, 10), 20);
    path.addRoundRect(CRect(0, 0, 100, 10), -3);
    EXPECT_EQ(path.getElements()[0].radius, 5);
    EXPECT_EQ(path.getElements()[1].radius, 0);
    path.beginSubpath(CPoint(-5, 3));
    path.addLine(CPoint(120, 4));
    path.closeSubpath();
    EXPECT_EQ(path.getBoundingBox(), CRect(-5, 0, 120, 10));
}

/** Draws into an image with the system's offscreen context and returns the picture. */
OffscreenImage paint(int w, int h, const std::function<void(CDrawContext&)>& draw, double zoom = 1.)
{
    OffscreenImage image(w, h);
    auto drawing = createOffscreenDrawContext(image);
    if (!drawing)
    {
        // Records a failure without leaving the test, since this function returns a value. The
        // caller goes on with the undrawn image.
        ADD_FAILURE() << "the system cannot draw offscreen (Direct2D under Wine needs an X display)";
        return image;
    }
    CDrawContext& context = *drawing;
    context.beginDraw();
    context.setFillColor(kBlackCColor);
    // The black ground is painted before the zoom applies, so w and h are image pixels and the
    // whole image is covered. Callers that zoom must enlarge the image themselves.
    context.drawRect(CRect(0, 0, w, h), kDrawFilled);
    CDrawContext::Transform t(context, CGraphicsTransform().scale(zoom));
    draw(context);
    // The drawing has to be ended before the image is handed back, because the callers read its
    // pixels at once.
    context.endDraw();
    return image;
}

// Looking at red alone is enough for white shapes on black. The margins of 10 at both ends keep
// tiny rounding differences from counting as partly covered pixels.
bool isGrey(const CColor& c)
{
    return c.red > 10 && c.red < 245;
}

TEST(VstguiDrawContextPixels, AntialiasingFollowsTheDrawMode)
{
    if (!kiv::test::drawingFidelity().antialiasedShapes)
        GTEST_SKIP() << "Wine's Direct2D draws shapes without antialiasing";
    for (const bool antialias : {true, false})
    {
        auto image = paint(20, 20,
                           [&](CDrawContext& c)
                           {
                               c.setDrawMode(antialias ? (kAntiAliasing | kNonIntegralMode) : kAliasing);
                               c.setFillColor(kWhiteCColor);
                               c.drawEllipse(CRect(2, 2, 18, 18), kDrawFilled);
                           });
        // An aliased circle has just black and white pixels, an antialiased one has some between
        // along its edge. The pixels at the centre and in the corner rule out an empty or a
        // completely filled image.
        int partial = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                partial += isGrey(image.getPixel(x, y)) ? 1 : 0;
        EXPECT_EQ(partial > 0, antialias) << partial;
        EXPECT_EQ(image.getPixel(10, 10), kWhiteCColor);
        EXPECT_EQ(image.getPixel(0, 0), kBlackCColor);
    }
}

TEST(VstguiDrawContextPixels, RoundCapsReachBeyondTheEndPoints)
{
    if (!kiv::test::drawingFidelity().lineCaps)
        GTEST_SKIP() << "Wine's Direct2D draws every line end flat";
    for (const auto cap : {kLineCapRound, kLineCapButt})
    {
        auto image = paint(40, 20,
                           [&](CDrawContext& c)
                           {
                               c.setDrawMode(kAntiAliasing | kNonIntegralMode);
                               c.setFrameColor(kWhiteCColor);
                               c.setLineWidth(8);
                               c.setLineStyle(CLineStyle(cap, kLineJoinRound));
                               c.drawLine(CPoint(10, 10), CPoint(30, 10));
                           });
        EXPECT_EQ(image.getPixel(20, 10), kWhiteCColor);
        EXPECT_EQ(image.getPixel(7, 10).red > 200, cap == kLineCapRound);
    }
}

TEST(VstguiDrawContextPixels, StrokedPolygonsStayOpenAndFilledOnesClose)
{
    // Three points without the first repeated. A closing line from (35, 35) to (5, 5) would run
    // through (20, 20), which is why that pixel is tested for the stroke.
    const PointList corner{CPoint(5, 5), CPoint(35, 5), CPoint(35, 35)};
    auto stroked = paint(40, 40,
                         [&](CDrawContext& c)
                         {
                             c.setDrawMode(kAntiAliasing | kNonIntegralMode);
                             c.setFrameColor(kWhiteCColor);
                             c.setLineWidth(2);
                             c.drawPolygon(corner, kDrawStroked);
                         });
    EXPECT_EQ(stroked.getPixel(20, 20), kBlackCColor); // no closing diagonal
    EXPECT_EQ(stroked.getPixel(20, 5).red, 255);
    auto filled = paint(40, 40,
                        [&](CDrawContext& c)
                        {
                            c.setFillColor(kWhiteCColor);
                            c.drawPolygon(corner, kDrawFilled);
                        });
    // The fill closes the triangle along the diagonal: (30, 10) lies on its upper right side,
    // inside, and (10, 30) on the other side.
    EXPECT_EQ(filled.getPixel(30, 10), kWhiteCColor);
    EXPECT_EQ(filled.getPixel(10, 30), kBlackCColor);
}

// A stroked polygon has round joins where it turns sharply, and along a finely divided curve it covers what
// a stroke of the same line as a path does, within a hair.
TEST(VstguiDrawContextPixels, StrokedPolygonsDrawAsTheSameLineStrokedAsAPath)
{
    // Polygon and path take their settings from here, so a difference between the two pictures can
    // come only from how the line is stroked.
    const auto style = [](CDrawContext& c, CLineStyle::LineJoin join)
    {
        c.setDrawMode(kAntiAliasing | kNonIntegralMode);
        c.setFrameColor(kWhiteCColor);
        c.setLineWidth(10);
        c.setLineStyle(CLineStyle(kLineCapRound, join));
    };
    // The image grows with the zoom, so the same 80 by 80 units are visible at either scale.
    const auto polygon = [&](const PointList& points, CLineStyle::LineJoin join, double zoom)
    {
        return paint(
            static_cast<int>(80 * zoom), static_cast<int>(80 * zoom),
            [&](CDrawContext& c)
            {
                style(c, join);
                c.drawPolygon(points, kDrawStroked);
            },
            zoom);
    };
    // The join check needs a back end that draws round line ends; the comparison of the arc below
    // runs on all of them.
    if (kiv::test::drawingFidelity().lineCaps)
    {
        // The line turns at (50, 50) with its outer side to the lower right. The round join has
        // radius 5 there, and the centre of pixel (53, 53) is about 4.95 away. The bevel cuts from
        // (55, 50) to (50, 55), where x + y = 105, while the pixel starts at 106.
        const PointList corner{CPoint(10, 50), CPoint(50, 50), CPoint(50, 10)};
        // Pixel (53, 53) is half inside the round join's circle and wholly beyond the bevel's cut.
        EXPECT_GT(polygon(corner, CLineStyle::kLineJoinRound, 1.).getPixel(53, 53).red, 60);
        EXPECT_LT(polygon(corner, CLineStyle::kLineJoinBevel, 1.).getPixel(53, 53).red, 10);
    }
    PointList arc;
    // 136 points on a circle of radius 30 about (40, 40), from about -135 to 135 degrees measured
    // from the top, so the arc is open at the bottom. Neighbours are 2 degrees apart, and the
    // joins between them hardly show.
    for (int i = 0; i <= 135; ++i)
    {
        const double a = -2.356 + i * 4.712 / 135;
        arc.emplace_back(40 + std::sin(a) * 30, 40 - std::cos(a) * 30);
    }
    for (const double zoom : {1., 2.})
    {
        SCOPED_TRACE(zoom);
        const auto drawn = polygon(arc, CLineStyle::kLineJoinRound, zoom);
        const auto stroked = paint(
            static_cast<int>(80 * zoom), static_cast<int>(80 * zoom),
            [&](CDrawContext& c)
            {
                style(c, CLineStyle::kLineJoinRound);
                auto path = owned(c.createGraphicsPath());
                // The path is left open like the stroked polygon. Its first point is the start, so
                // the loop adds lines from index 1.
                path->beginSubpath(arc.front());
                for (size_t i = 1; i < arc.size(); ++i)
                    path->addLine(arc[i]);
                c.drawGraphicsPath(path, CDrawContext::kPathStroked);
            },
            zoom);
        // The round ends' edges are flattened a little differently (a tenth of a pixel's coverage at most);
        // the rest is the same but for rounding.
        EXPECT_TRUE(compareImages(drawn, stroked, 32).matches())
            << compareImages(drawn, stroked, 32).maxChannelDelta;
        // The stricter tolerance of 2 may be exceeded by a few pixels: 100 at zoom 1, 200 at zoom
        // 2. The limit grows with the zoom and not with its square, as edges grow in length and
        // not in area.
        EXPECT_LE(compareImages(drawn, stroked, 2).mismatchedPixels, 100 * zoom);
        // The arc's top lies at (40, 10), in the middle of the stroke, and its centre (40, 40)
        // stays empty. This keeps two equally blank pictures from passing as a match.
        EXPECT_EQ(drawn.getPixel(static_cast<int>(40 * zoom), static_cast<int>(10 * zoom)), kWhiteCColor);
        EXPECT_EQ(drawn.getPixel(static_cast<int>(40 * zoom), static_cast<int>(40 * zoom)), kBlackCColor);
    }
}

TEST(VstguiDrawContextPixels, RoundRectPathsFillInsideTheCorners)
{
    auto image = paint(40, 40,
                       [&](CDrawContext& c)
                       {
                           c.setDrawMode(kAntiAliasing | kNonIntegralMode);
                           // The caller owns the created path and gives it back with forget once
                           // it is drawn.
                           auto* path = c.createRoundRectGraphicsPath(CRect(0, 0, 40, 40), 15);
                           c.setFillColor(kWhiteCColor);
                           c.drawGraphicsPath(path, CDrawContext::kPathFilled);
                           path->forget();
                       });
    // Pixel (20, 0) lies on the straight part of the top edge, between the corners. Pixel (0, 0)
    // is about 20 from the corner circle's centre at (15, 15), beyond the radius of 15, so it
    // stays black.
    EXPECT_EQ(image.getPixel(20, 20), kWhiteCColor);
    EXPECT_EQ(image.getPixel(20, 0), kWhiteCColor);
    EXPECT_EQ(image.getPixel(0, 0), kBlackCColor);
}

TEST(VstguiDrawContextPixels, ZoomScalesShapesAndTextAlike)
{
    auto font = makeOwned<CFontDesc>("Sans", 12);
    auto draw = [&](CDrawContext& c)
    {
        c.setDrawMode(kAntiAliasing | kNonIntegralMode);
        c.setFillColor(kWhiteCColor);
        c.drawRect(CRect(5, 5, 15, 15), kDrawFilled);
        c.setFont(font);
        // Runs at both zooms, so measuring text is tried under a scaled transform while a drawing
        // is in progress.
        EXPECT_GT(c.getStringWidth("Lissor"), 10);
    };
    auto one = paint(40, 40, draw, 1.);
    auto two = paint(80, 80, draw, 2.);
    EXPECT_EQ(one.getPixel(14, 14), kWhiteCColor);
    EXPECT_EQ(one.getPixel(16, 16), kBlackCColor);
    // The rectangle's edge at 15 moves to 30 at zoom 2, so pixel 29 is the last one inside. The
    // pixels tested stand one off the edge on the far side, at 16 and 31.
    EXPECT_EQ(two.getPixel(29, 29), kWhiteCColor);
    EXPECT_EQ(two.getPixel(31, 31), kBlackCColor);

    // Text widths in user units do not depend on the zoom: the layout is not hinted.
    OffscreenImage image(10, 10);
    auto drawing = createOffscreenDrawContext(image);
    ASSERT_NE(drawing, nullptr);
    CDrawContext& context = *drawing;
    context.setFont(font);
    // Measured without beginDraw: text widths are available outside a drawing.
    const CCoord plain = context.getStringWidth("Ch 1: smooth");
    CDrawContext::Transform t(context, CGraphicsTransform().scale(2));
    EXPECT_DOUBLE_EQ(context.getStringWidth("Ch 1: smooth"), plain);
}

TEST(VstguiDrawContextPixels, ClipLimitsDrawing)
{
    auto image = paint(20, 20,
                       [&](CDrawContext& c)
                       {
                           c.setClipRect(CRect(0, 0, 10, 20));
                           c.setFillColor(kWhiteCColor);
                           // The rectangle asks for the full width, but the clip ends at x = 10,
                           // so pixel 5 is painted and pixel 15 keeps the black ground.
                           c.drawRect(CRect(0, 0, 20, 20), kDrawFilled);
                       });
    EXPECT_EQ(image.getPixel(5, 5), kWhiteCColor);
    EXPECT_EQ(image.getPixel(15, 5), kBlackCColor);
}

TEST(VstguiDrawContextPixels, TextLeavesInkInTheFontColour)
{
    auto image = paint(80, 30,
                       [&](CDrawContext& c)
                       {
                           c.setFont(makeOwned<CFontDesc>("Sans", 16));
                           c.setFontColor(CColor(255, 0, 0));
                           c.drawString("HHH", CRect(0, 0, 80, 30), kCenterText, true);
                       });
    int red = 0;
    // Counts pixels that are nearly pure red, which leaves out the black ground and the dimmer
    // edges of the letters. The exact number depends on the font the system picks, so a modest
    // minimum is asked for.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            if (auto p = image.getPixel(x, y); p.red > 200 && p.green < 50)
                ++red;
    EXPECT_GT(red, 40);
}

TEST(VstguiOffscreen, PngRoundTripAndComparison)
{
    auto image = paint(16, 8,
                       [&](CDrawContext& c)
                       {
                           c.setFillColor(CColor(10, 200, 30));
                           c.drawRect(CRect(0, 0, 8, 8), kDrawFilled);
                       });
    // A folder of its own: the builds' test runs may meet in one temporary folder.
    const kiv::test::ScratchFolder folder;
    const std::string path = (folder.path() / "roundtrip.png").string();
    ASSERT_TRUE(image.writePng(path));
    auto back = OffscreenImage::readPng(path);
    ASSERT_TRUE(back.has_value());
    // PNG stores pixels without loss, so the image read back must match with a tolerance of 0.
    EXPECT_TRUE(compareImages(image, *back, 0).matches());
    EXPECT_EQ(back->getPixel(3, 3), CColor(10, 200, 30));

    auto shifted = paint(16, 8,
                         [&](CDrawContext& c)
                         {
                             c.setFillColor(CColor(14, 200, 30));
                             c.drawRect(CRect(0, 0, 8, 8), kDrawFilled);
                         });
    // The two pictures differ by 14 - 10 = 4 in red over the left half. A tolerance of 4 accepts
    // that; at 3 all 8 x 8 = 64 pixels of that half count as mismatched.
    const auto loose = compareImages(image, shifted, 4);
    EXPECT_TRUE(loose.matches());
    EXPECT_EQ(loose.maxChannelDelta, 4);
    EXPECT_EQ(compareImages(image, shifted, 3).mismatchedPixels, 64);
    // Even the widest tolerance, 255, does not make up for different sizes. A missing file gives
    // an empty result in the next check.
    EXPECT_FALSE(compareImages(image, OffscreenImage(8, 8), 255).sameSize);
    EXPECT_FALSE(OffscreenImage::readPng(path + ".missing").has_value());
}

TEST(VstguiOffscreen, TheImageKeepsWhatFollowsAnEndedDrawWhenTheContextGoes)
{
    OffscreenImage image(4, 4);
    auto drawing = createOffscreenDrawContext(image);
    ASSERT_NE(drawing, nullptr)
        << "the system cannot draw offscreen (Direct2D under Wine needs an X display)";
    drawing->beginDraw();
    drawing->setFillColor(CColor(0, 0, 255));
    drawing->drawRect(CRect(0, 0, 4, 4), kDrawFilled);
    drawing->endDraw();
    // The drawing has reached the image as soon as endDraw returns, while the context still
    // exists.
    ASSERT_EQ(image.getPixel(1, 1), CColor(0, 0, 255));
    image.pixels()[0] = 0xffff0000u; // opaque red, written after the draw ended
    // Destroying the context must not copy its old picture into the image again; that would turn
    // the red pixel back to blue.
    drawing.reset();
    EXPECT_EQ(image.getPixel(0, 0), CColor(255, 0, 0));
    EXPECT_EQ(image.getPixel(1, 1), CColor(0, 0, 255));
}

/** Records the draw calls a view makes, and fills its whole area. */
class FillView : public CView
{
public:
    FillView(const CRect& size, CColor colour) : CView(size), colour(colour) {}
    void draw(CDrawContext* context) override
    {
        context->setFillColor(colour);
        context->drawRect(getViewSize(), kDrawFilled);
        context->setFillColor(kBlackCColor); // must not leak to the next sibling
        setDirty(false);
    }
    CColor colour;
};

// The frame takes over the views added to it and the group takes over its own child, so the close
// at the end is the one release. The group's background is transparent, which lets the frame's
// blue show below its child.
TEST(VstguiOffscreen, FramesDrawChildrenInOrderInsideContainersAtTheZoom)
{
    auto* frame = new CFrame(CRect(0, 0, 40, 20), nullptr);
    frame->setBackgroundColor(CColor(0, 0, 255));
    auto* group = new CViewContainer(CRect(20, 0, 40, 20));
    group->setBackgroundColor(kTransparentCColor);
    frame->addView(new FillView(CRect(0, 0, 10, 10), CColor(255, 0, 0)));
    frame->addView(new FillView(CRect(5, 5, 15, 15), CColor(0, 255, 0)));
    frame->addView(group);
    group->addView(new FillView(CRect(0, 0, 30, 10), CColor(255, 255, 255))); // wider than the group
    frame->setZoom(2);
    // The frame is drawn here before it is opened anywhere. At zoom 2 the red view covers pixels 0
    // to 20, the green one 10 to 30 and the group starts at 40, so (18, 18) lies in the overlap
    // and (45, 30) below the group's child.
    auto image = renderFrame(*frame);
    EXPECT_EQ(image.getWidth(), 80);
    EXPECT_EQ(image.getPixel(4, 4), CColor(255, 0, 0));
    EXPECT_EQ(image.getPixel(18, 18), CColor(0, 255, 0)); // later sibling on top
    EXPECT_EQ(image.getPixel(35, 35), CColor(0, 0, 255)); // background
    EXPECT_EQ(image.getPixel(45, 5), CColor(255, 255, 255));
    EXPECT_EQ(image.getPixel(79, 5), CColor(255, 255, 255));
    EXPECT_EQ(image.getPixel(45, 30), CColor(0, 0, 255));

    // Opened offscreen, the frame draws through its update path, which must give the same pixels
    // as the direct rendering above.
    ASSERT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));
    ASSERT_TRUE(frame->updateNow());
    auto* offscreen = static_cast<OffscreenPlatformFrame*>(frame->getPlatformFrame());
    EXPECT_TRUE(compareImages(offscreen->getImage(), image, 0).matches());

    // Drawn alone, the group has its own corner as the origin, so its child starts at x = 0 and is
    // cut at the width of 20. The black passed here replaces the frame's blue beneath it. This has
    // to come before the close, which releases the group too.
    auto single = renderView(*group, 1.0, CColor(0, 0, 0));
    EXPECT_EQ(single.getWidth(), 20);
    EXPECT_EQ(single.getPixel(19, 5), CColor(255, 255, 255));
    EXPECT_EQ(single.getPixel(5, 15), CColor(0, 0, 0));
    frame->close();
}

} // namespace

// The drawing routines' exact call sequences, and the number format of continuous values.
#include "framework/gui/drawing.h"
#include "framework/gui/format_number.h"
#include "framework/gui/theme.h"
#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/testing/recording_draw_context.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace
{

using namespace VSTGUI;
using namespace kiv::gui;
using Kind = DrawRecord::Kind;

// Checks the drawing routines by the calls they make on a recording context, and the number text
// used for continuous values. A sequence case holds two functions: the routine under test and the
// same calls written by hand. Both run on recorders of their own, and the two recordings must
// match in content and order, so even a harmless reordering inside a routine fails. Further tests
// look at single records for the path, font and text details, and the last ones compare formatted
// numbers with fixed or printed text.
const CColor kColour{12, 34, 56, 78};

// The calls a routine makes, as their readable forms, compared with the calls written out by hand.
struct SequenceCase
{
    const char* name;
    // Both functions take just the context, so the arguments of a routine are bound inside the
    // lambda of its case.
    std::function<void(CDrawContext*)> routine;
    std::function<void(CDrawContext*)> expected;
};

class DrawingSequence : public testing::TestWithParam<SequenceCase>
{
};

TEST_P(DrawingSequence, MakesExactlyTheseCalls)
{
    RecordingDrawContext actual;
    RecordingDrawContext expected;
    GetParam().routine(&actual);
    GetParam().expected(&expected);
    // Comparing the readable forms first makes a failure show the differing calls as text.
    EXPECT_EQ(actual.toString(), expected.toString());
    ASSERT_EQ(actual.getRecords().size(), expected.getRecords().size());
}

// The fractional edges would reveal a routine that rounds the rectangle to whole units.
const CRect kRect(10.5, 20, 110, 50.25);

// Writes out the calls for a filled or a stroked round rectangle. The path is created before the
// colour is set, and this order is part of what the comparison checks. Line width and style belong
// to the stroked form alone.
void expectedRoundRect(CDrawContext* c, bool filled)
{
    auto* path = c->createRoundRectGraphicsPath(kRect, 7.5);
    if (filled)
    {
        c->setFillColor(kColour);
        c->drawGraphicsPath(path, CDrawContext::kPathFilled);
    }
    else
    {
        c->setFrameColor(kColour);
        c->setLineWidth(1.5);
        c->setLineStyle(kLineSolid);
        c->drawGraphicsPath(path, CDrawContext::kPathStroked);
    }
    // The context hands out the path with a reference for the caller, which is released after
    // drawing.
    path->forget();
}

INSTANTIATE_TEST_SUITE_P(
    Routines, DrawingSequence,
    testing::Values(
        SequenceCase{"prepare", [](CDrawContext* c) { prepareDrawContext(c); },
                     [](CDrawContext* c) { c->setDrawMode(kAntiAliasing | kNonIntegralMode); }},
        SequenceCase{"fillRoundRect", [](CDrawContext* c) { fillRoundRect(c, kRect, 7.5, kColour); },
                     [](CDrawContext* c) { expectedRoundRect(c, true); }},
        SequenceCase{"strokeRoundRect", [](CDrawContext* c) { strokeRoundRect(c, kRect, 7.5, kColour, 1.5); },
                     [](CDrawContext* c) { expectedRoundRect(c, false); }},
        SequenceCase{"fillCircle", [](CDrawContext* c) { fillCircle(c, CPoint(50, 60), 11, kColour); },
                     [](CDrawContext* c)
                     {
                         c->setFillColor(kColour);
                         // Centre (50, 60) and radius 11 give 39 to 61 across and 49 to 71 down;
                         // the stroked circle below follows the same rule with radius 14.
                         c->drawEllipse(CRect(39, 49, 61, 71), kDrawFilled);
                     }},
        SequenceCase{"strokeCircle",
                     [](CDrawContext* c) { strokeCircle(c, CPoint(50, 60), 14, kColour, 1.5); },
                     [](CDrawContext* c)
                     {
                         c->setFrameColor(kColour);
                         c->setLineWidth(1.5);
                         c->setLineStyle(kLineSolid);
                         c->drawEllipse(CRect(36, 46, 64, 74), kDrawStroked);
                     }},
        SequenceCase{"drawRoundLine",
                     [](CDrawContext* c) { drawRoundLine(c, CPoint(1, 2), CPoint(30, 4.5), 4.5, kColour); },
                     [](CDrawContext* c)
                     {
                         c->setFrameColor(kColour);
                         c->setLineWidth(4.5);
                         c->setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
                         c->drawLine(CPoint(1, 2), CPoint(30, 4.5));
                         // The line style is state of the context, so the round caps are taken
                         // back; otherwise the next stroke that sets no style would inherit them.
                         c->setLineStyle(kLineSolid);
                     }},
        SequenceCase{"drawText",
                     [](CDrawContext* c)
                     { drawText(c, "Fast window", kRect, kRightText, VectorViewBase::uiFont(11), kColour); },
                     [](CDrawContext* c)
                     {
                         // Size 0 and style -1 tell the context to use the size and style of the
                         // font itself.
                         c->setFont(VectorViewBase::uiFont(11), 0, -1);
                         c->setFontColor(kColour);
                         c->drawString("Fast window", kRect, kRightText, true);
                     }}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(DrawingRoutines, RoundRectsUseThePathOfTheGivenRectangleAndRadius)
{
    RecordingDrawContext context;
    fillRoundRect(&context, kRect, 7.5, kColour);
    const auto made = context.recordsOf(Kind::CreateRoundRectGraphicsPath);
    ASSERT_EQ(made.size(), 1u);
    // The creation record is checked by itself, as it carries the rectangle and radius handed to
    // the path.
    EXPECT_EQ(made[0].rect, kRect);
    EXPECT_EQ(made[0].number, 7.5);
    const auto drawn = context.recordsOf(Kind::DrawGraphicsPath);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].pathMode, CDrawContext::kPathFilled);
    // The path must hold elements when it is drawn, so that the call puts out a real outline.
    EXPECT_FALSE(drawn[0].pathElements.empty());
}

TEST(DrawingRoutines, TextTakesTheFontsOwnSizeAndStyleAndIsAntialiased)
{
    RecordingDrawContext context;
    drawText(&context, "CC 11", kRect, kCenterText, VectorViewBase::uiFontBold(13), kColour);
    const auto fonts = context.recordsOf(Kind::SetFont);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].fontName, VectorViewBase::uiFontName());
    EXPECT_EQ(fonts[0].fontSize, 13.0);
    EXPECT_EQ(fonts[0].fontStyle, CFontDesc::kBoldFace);
    const auto strings = context.recordsOf(Kind::DrawStringInRect);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "CC 11");
    EXPECT_EQ(strings[0].align, kCenterText);
    // For a string record, flag is the antialias argument.
    EXPECT_TRUE(strings[0].flag);
    EXPECT_EQ(context.getFontColor(), kColour);
}

TEST(DrawingRoutines, EmptyTextChangesNoStateOfTheContext)
{
    RecordingDrawContext context;
    context.setFontColor(kColour);
    // Clearing drops the records but keeps the state, so the colour set above can still be
    // compared after the call.
    context.clear();
    drawText(&context, "", kRect, kCenterText, VectorViewBase::uiFont(11), theme::textBright);
    EXPECT_TRUE(context.getRecords().empty());
    EXPECT_EQ(context.getFontColor(), kColour);
    // No font was set before the call, so a null font shows that the routine returned before
    // touching it.
    EXPECT_EQ(context.getFont(), nullptr);
}

struct NumberCase
{
    double value;
    // Width of the display range, which decides the number of decimals; its sign does not matter.
    double range;
    const char* text;
};

class FormatNumber : public testing::TestWithParam<NumberCase>
{
};

TEST_P(FormatNumber, UsesTwoDecimalsOnlyForNarrowRanges)
{
    EXPECT_EQ(formatNumber(GetParam().value, GetParam().range), GetParam().text);
}

// The limit lies at 10: a range of 9.99 gives two decimals, 10.0 gives none. The range -20 counts
// as 20, and 2.5 prints as "2" because the exact half goes to the even digit. A small negative
// value keeps its sign, as in "-0.00".
INSTANTIATE_TEST_SUITE_P(Cases, FormatNumber,
                         testing::Values(NumberCase{3.14159, 1.0, "3.14"}, NumberCase{3.6, 10.0, "4"},
                                         NumberCase{2.5, -20.0, "2"}, NumberCase{-0.004, 9.99, "-0.00"},
                                         NumberCase{127.0, 127.0, "127"}));

// 1e300 prints with 301 digits, so a small fixed buffer in the formatter would cut the text. The
// 400 characters here hold it with its terminator.
TEST(FormatNumberText, IsNotCutShortForHugeValues)
{
    char expected[400];
    std::snprintf(expected, sizeof(expected), "%.0f", 1e300);
    EXPECT_EQ(formatNumber(1e300, 1e300), expected);
    std::snprintf(expected, sizeof(expected), "%.2f", -1e40);
    EXPECT_EQ(formatNumber(-1e40, 1.0), expected);
}

} // namespace

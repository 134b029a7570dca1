// Labels, push buttons and the menu button: drawing, redraws and the click sequences through a frame.
#include "framework/gui/hamburger_button.h"
#include "framework/gui/theme.h"
#include "framework/gui/vector_action_button.h"
#include "framework/gui/vector_label.h"
#include "framework/gui/vector_view_base.h"
#include "gui_test_support.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "vstgui/lib/testing/recording_draw_context.h"

#include <gtest/gtest.h>

namespace
{

using namespace VSTGUI;
using namespace kiv::gui;
using kiv::gui::test::changeEntry;
using Kind = DrawRecord::Kind;

class Views : public kiv::gui::test::FrameTest
{
protected:
    // The cast gives null for a frame that is not on the offscreen platform. The test frame opens
    // itself there, which the callers rely on when they use the result unchecked.
    OffscreenPlatformFrame* platform()
    {
        return dynamic_cast<OffscreenPlatformFrame*>(frame.get()->getPlatformFrame());
    }
    // Draws what is marked, so that later marks can be seen on their own.
    void settle() { frame.get()->updateNow(); }
};

// The first three fields are what the label is given, the others what the recording must then
// show.
struct LabelCase
{
    int32_t alignment;
    int32_t tone;
    bool bold;
    CHoriTxtAlign align;
    CColor colour;
    int32_t style;
};

// The parameter comes from WithParamInterface because Views already derives from testing::Test;
// TestWithParam would bring in a second copy of that base.
class LabelLook : public Views, public testing::WithParamInterface<LabelCase>
{
};

TEST_P(LabelLook, FollowsAlignmentToneAndWeight)
{
    auto* label = frame.add(new VectorLabel(CRect(12, 0, 510, 30), "CC Lissor"));
    label->setAlignment(GetParam().alignment);
    label->setTone(GetParam().tone);
    label->setBold(GetParam().bold);
    label->setFontSize(15);
    RecordingDrawContext context;
    // The label draws straight into the recording context, without the frame, so the records hold
    // this label's calls and nothing from other views.
    label->draw(&context);
    const auto texts = context.recordsOf(Kind::DrawStringInRect);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "CC Lissor");
    EXPECT_EQ(texts[0].rect, CRect(12, 0, 510, 30));
    EXPECT_EQ(texts[0].align, GetParam().align);
    EXPECT_EQ(context.recordsOf(Kind::SetFontColor).at(0).color, GetParam().colour);
    const auto font = context.recordsOf(Kind::SetFont).at(0);
    EXPECT_EQ(font.fontSize, 15.0);
    EXPECT_EQ(font.fontStyle, GetParam().style);
    EXPECT_EQ(font.fontName, VectorViewBase::uiFontName());
}

// Alignment 0 is left and 1 is centre, while other numbers such as 5 and -1 fall to the right.
// Tone 0 is bright, and 1, 2 and -7 are muted. The odd numbers check that a value out of range
// still gives a defined look.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLook,
    testing::Values(LabelCase{0, 0, true, kLeftText, theme::textBright, CFontDesc::kBoldFace},
                    LabelCase{1, 1, false, kCenterText, theme::textMuted, CFontDesc::kNormalFace},
                    LabelCase{5, 2, false, kRightText, theme::textMuted, CFontDesc::kNormalFace},
                    LabelCase{-1, -7, false, kRightText, theme::textMuted, CFontDesc::kNormalFace}));

TEST_F(Views, ALabelTakesNoMouseAndRedrawsOnlyForANewText)
{
    auto* label = frame.add(new VectorLabel(CRect(16, 180, 524, 194), "footer"));
    EXPECT_FALSE(label->getMouseEnabled());
    // Adding the label marks its area for drawing. Without this step the first check for an empty
    // list would see that mark instead of the effect of setText.
    settle();
    label->setText("footer");
    EXPECT_TRUE(platform()->getInvalidRects().empty());
    label->setBold(false);
    EXPECT_TRUE(platform()->getInvalidRects().empty());
    // The new text has to come last, because the rectangles it marks stay in the list until the
    // next update and would spoil a later check for an empty one.
    label->setText("Ch 1: smooth");
    EXPECT_FALSE(platform()->getInvalidRects().empty());
    EXPECT_EQ(label->getText(), "Ch 1: smooth");
}

TEST_F(Views, AnEmptyLabelDrawsNoText)
{
    auto* label = frame.add(new VectorLabel(CRect(0, 0, 100, 20), ""));
    RecordingDrawContext context;
    label->draw(&context);
    EXPECT_TRUE(context.recordsOf(Kind::DrawStringInRect).empty());
}

class Button : public Views
{
protected:
    VectorActionButton* button{frame.add(new VectorActionButton(CRect(100, 100, 200, 130), &log, 9))};
};

// While the mouse is held the button keeps receiving events from outside its area: the move and
// the release at x 250 are both consumed. The look goes back to rest as soon as the pointer
// leaves. Since "begin" is not logged either, the edit is reported at a completed click and not at
// the press.
TEST_F(Button, AReleaseOutsideCancelsTheClick)
{
    EXPECT_TRUE(frame.down(150, 115));
    EXPECT_EQ(button->visualState(), VectorActionButton::kPressed);
    EXPECT_TRUE(frame.move(250, 115));
    EXPECT_EQ(button->visualState(), VectorActionButton::kRest);
    EXPECT_TRUE(frame.up(250, 115));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(frame.get()->getFocusView(), button);
}

TEST_F(Button, ComingBackBeforeTheReleaseArmsItAgain)
{
    frame.down(150, 115);
    frame.move(200, 115); // the right edge is outside
    EXPECT_FALSE(button->isHovered());
    // The right and bottom edges are exclusive, so for a button ending at (200, 130) the point
    // (199, 129) is the last whole one inside.
    frame.move(199, 129);
    EXPECT_EQ(button->visualState(), VectorActionButton::kPressed);
    EXPECT_TRUE(frame.up(199, 129));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", changeEntry(1.0f), "end"}));
    // The value is back at 0 after the click, yet the log holds one change, to 1. The return to 0
    // is therefore not reported to the listener.
    EXPECT_FLOAT_EQ(button->getValue(), 0.0f);
    EXPECT_EQ(button->visualState(), VectorActionButton::kHover);
}

TEST_F(Button, SpaceHeldDownFiresOnce)
{
    // Keys go to the view with the focus, so without this the button would receive none of them.
    frame.get()->setFocusView(button);
    EXPECT_TRUE(frame.key(VirtualKey::Space));
    // Repeats and the key's release are left unconsumed and add no change. The count goes from 1
    // to 2 with Return, which is a second way to click; Escape is not.
    EXPECT_FALSE(frame.key(VirtualKey::Space, true));
    EXPECT_FALSE(frame.key(VirtualKey::Space, true));
    EXPECT_FALSE(frame.key(VirtualKey::Space, false, EventType::KeyUp));
    EXPECT_EQ(log.changes(), 1);
    EXPECT_TRUE(frame.key(VirtualKey::Return));
    EXPECT_FALSE(frame.key(VirtualKey::Escape));
    EXPECT_EQ(log.changes(), 2);
}

TEST_F(Button, ARightButtonPressIsIgnored)
{
    EXPECT_FALSE(frame.down(150, 115, MouseButton::Right));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(frame.get()->getFocusView(), nullptr);
    EXPECT_FALSE(frame.up(150, 115, MouseButton::Right));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Button, AnotherButtonDuringThePressNeitherClicksNorEndsIt)
{
    frame.down(150, 115);
    frame.down(150, 115, MouseButton::Right);
    // Releasing the right button inside the area must not pass for the end of the left press,
    // which still has its own click to deliver.
    frame.up(150, 115, MouseButton::Right);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(frame.up(150, 115));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", changeEntry(1.0f), "end"}));
}

TEST_F(Button, EnterAndExitChangeTheHoverLookWithoutAPress)
{
    frame.move(150, 115);
    EXPECT_EQ(button->visualState(), VectorActionButton::kHover);
    frame.move(20, 20);
    EXPECT_EQ(button->visualState(), VectorActionButton::kRest);
    // The enter and exit handlers are called directly here, so the hover state is checked for
    // these events as well as for the moves above, which reach the button through the frame.
    MouseEnterEvent enter;
    button->onMouseEnterEvent(enter);
    EXPECT_TRUE(enter.consumed);
    EXPECT_TRUE(button->isHovered());
    MouseExitEvent exit;
    button->onMouseExitEvent(exit);
    EXPECT_TRUE(exit.consumed);
    EXPECT_FALSE(button->isHovered());
}

TEST_F(Button, ACancelReturnsToRest)
{
    frame.down(150, 115);
    EXPECT_TRUE(frame.cancel());
    EXPECT_EQ(button->visualState(), VectorActionButton::kRest);
    // The cancel has ended the press, so the release that follows finds nothing to finish: it is
    // not consumed and makes no click.
    EXPECT_FALSE(frame.up(150, 115));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Button, AForcedStateOverridesOnlyTheLook)
{
    // The number 3 is the pressed look in the table of looks below. The click that follows must
    // still be reported, as the forced look does not touch the handling of the mouse.
    button->setForcedState(3);
    EXPECT_EQ(button->visualState(), 3);
    frame.down(150, 115);
    frame.up(150, 115);
    EXPECT_EQ(log.changes(), 1);
}

// Ring, fill and border each make a path of their own, in that order, so the count and the index
// tell which parts were drawn.
std::vector<DrawRecord> roundRectPaths(const RecordingDrawContext& context)
{
    return context.recordsOf(Kind::CreateRoundRectGraphicsPath);
}

TEST_F(Button, AFocusedSecondaryButtonHasItsRingOutsideAnInsetBody)
{
    button->setLabel("Apply");
    frame.get()->setFocusView(button);
    RecordingDrawContext context;
    button->draw(&context);
    const auto paths = roundRectPaths(context);
    ASSERT_EQ(paths.size(), 3u);
    // The ring lies 0.75 inside the button, half of its line width of 1.5, so the stroke's outer
    // edge meets the button's edge and is not cut off. The body lies 3 inside, from 103 to 197
    // across, and its corner radius is smaller by the same 3: 13 becomes 10.
    EXPECT_EQ(paths[0].rect, CRect(100.75, 100.75, 199.25, 129.25));
    EXPECT_EQ(paths[0].number, 13.0);
    EXPECT_EQ(paths[1].rect, CRect(103, 103, 197, 127));
    EXPECT_EQ(paths[1].number, 10.0);
    EXPECT_EQ(paths[2].rect, CRect(103, 103, 197, 127));
    const auto widths = context.recordsOf(Kind::SetLineWidth);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths[0].number, 1.5);
    EXPECT_EQ(widths[1].number, 1.0);
    const auto frames = context.recordsOf(Kind::SetFrameColor);
    EXPECT_EQ(frames[0].color, theme::focusRing);
    EXPECT_EQ(frames[1].color, theme::outline);
    const auto texts = context.recordsOf(Kind::DrawStringInRect);
    ASSERT_EQ(texts.size(), 1u);
    // The text is placed in the inset body and not in the full area, so it stays centred within
    // the fill.
    EXPECT_EQ(texts[0].rect, CRect(103, 103, 197, 127));
}

struct ButtonLook
{
    const char* name;
    int32_t style;
    int32_t state;
    CColor fill;
    size_t paths; // fill, and the border of a secondary button
    // The top edge of the body: 100 at rest and 101 when pressed, while the bottom stays at 130.
    double top;
    CColor text;
};

class ButtonLooks : public Button, public testing::WithParamInterface<ButtonLook>
{
};

TEST_P(ButtonLooks, FillBorderAndPressOffsetFollowTheState)
{
    button->setStyle(GetParam().style);
    button->setForcedState(GetParam().state);
    button->setLabel("Go");
    RecordingDrawContext context;
    button->draw(&context);
    const auto paths = roundRectPaths(context);
    ASSERT_EQ(paths.size(), GetParam().paths);
    EXPECT_EQ(paths[0].rect, CRect(100, GetParam().top, 200, 130));
    EXPECT_EQ(context.recordsOf(Kind::SetFillColor).at(0).color, GetParam().fill);
    const auto texts = context.recordsOf(Kind::DrawStringInRect);
    ASSERT_EQ(texts.size(), 1u);
    // The text's box goes down twice as far as the body's top: a top of 100 gives 100, and a
    // pressed top of 101 gives 2 * 101 - 100 = 102.
    EXPECT_EQ(texts[0].rect.top, 2 * GetParam().top - 100);
    EXPECT_EQ(context.recordsOf(Kind::SetFontColor).at(0).color, GetParam().text);
}

// Style 1 is primary; 0 and the unknown 7 are secondary, which adds a border path. The unknown
// state 9 looks like rest. The names become part of the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonLooks,
    testing::Values(ButtonLook{"primaryRest", 1, 1, theme::primaryFill, 1, 100, theme::primaryText},
                    ButtonLook{"primaryHover", 1, 2, theme::primaryFillHover, 1, 100, theme::primaryText},
                    ButtonLook{"primaryPressed", 1, 3, theme::primaryFillPressed, 1, 101, theme::primaryText},
                    ButtonLook{"secondaryRest", 0, 1, theme::buttonFill, 2, 100, theme::textBright},
                    ButtonLook{"secondaryHover", 0, 2, theme::buttonFillHover, 2, 100, theme::textBright},
                    ButtonLook{"secondaryPressed", 7, 3, theme::buttonFillPressed, 2, 101, theme::textBright},
                    ButtonLook{"strangeState", 0, 9, theme::buttonFill, 2, 100, theme::textBright}),
    [](const testing::TestParamInfo<ButtonLook>& info) { return std::string(info.param.name); });

TEST_F(Views, TheMenuButtonIsARoundedSquareWithThreeBars)
{
    auto* menu = frame.add(new HamburgerButton(CRect(510, 6, 528, 24), &log, -1));
    menu->setLabel("never drawn");
    RecordingDrawContext context;
    menu->draw(&context);
    const auto paths = roundRectPaths(context);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].rect, CRect(510, 6, 528, 24));
    EXPECT_DOUBLE_EQ(paths[0].number, 5.0);
    const auto lines = context.recordsOf(Kind::DrawLine);
    ASSERT_EQ(lines.size(), 3u);
    // The middle bar is at the centre of the square, (6 + 24) / 2 = 15, with the others 4 above
    // and below. Across, the bars keep 4 from both sides: 510 + 4 = 514 and 528 - 4 = 524.
    const double ys[] = {11.0, 15.0, 19.0};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(lines[i].points.at(0).x, 514.0);
        EXPECT_DOUBLE_EQ(lines[i].points.at(1).x, 524.0);
        EXPECT_DOUBLE_EQ(lines[i].points.at(0).y, ys[i]);
        EXPECT_DOUBLE_EQ(lines[i].points.at(1).y, ys[i]);
    }
    for (const auto& w : context.recordsOf(Kind::SetLineWidth))
        EXPECT_TRUE(w.number == 1.0 || w.number == 1.5);
    EXPECT_TRUE(context.recordsOf(Kind::DrawStringInRect).empty());
    // The last frame colour set is taken as the one of the bars, so this check depends on their
    // being drawn after the border.
    EXPECT_EQ(context.recordsOf(Kind::SetFrameColor).back().color, theme::textMuted);
}

TEST_F(Views, TheMenuButtonBrightensWhenHoveredAndRingsWhenFocused)
{
    auto* menu = frame.add(new HamburgerButton(CRect(510, 6, 528, 24), &log, -1));
    frame.move(515, 10);
    RecordingDrawContext hovered;
    menu->draw(&hovered);
    EXPECT_EQ(hovered.recordsOf(Kind::SetFillColor).at(0).color, theme::buttonFillHover);
    EXPECT_EQ(hovered.recordsOf(Kind::SetFrameColor).at(0).color, theme::buttonBorderHover);
    EXPECT_EQ(hovered.recordsOf(Kind::SetFrameColor).back().color, theme::textBright);
    // The pointer has not moved, so the button is hovered and highlighted at once. The first frame
    // colour changes from the hover border to the focus ring, which shows that the ring wins.
    menu->setHighlighted(true);
    RecordingDrawContext focused;
    menu->draw(&focused);
    EXPECT_EQ(focused.recordsOf(Kind::SetFrameColor).at(0).color, theme::focusRing);
    EXPECT_EQ(focused.recordsOf(Kind::SetLineWidth).at(0).number, 1.5);
    // With the ring shown, this path still has the full area. The push button insets its body by 3
    // in that case.
    EXPECT_EQ(roundRectPaths(focused).at(1).rect, CRect(510, 6, 528, 24));
    frame.down(515, 10);
    frame.up(515, 10);
    EXPECT_EQ(log.changes(), 1);
}

} // namespace

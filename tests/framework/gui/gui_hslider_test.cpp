// The horizontal slider: track geometry, fill, thumb grab and jump, and the drag through a frame.
#include "framework/gui/theme.h"
#include "framework/gui/vector_hslider.h"
#include "gui_test_support.h"
#include "vstgui/lib/testing/recording_draw_context.h"

#include <gtest/gtest.h>

namespace
{

using namespace VSTGUI;
using namespace kiv::gui;
using kiv::gui::test::changeEntry;
using Kind = DrawRecord::Kind;

// Checks a horizontal slider's track geometry, its drawing and its response to the pointer. The
// fixture shows title and value bands and places the slider in a test frame, so presses and moves
// pass through the frame while the log collects the gesture. With a track from 352 to 512, a value
// v puts the thumb centre at 352 + 160 × v, and the expected positions and values follow from
// that. A press either grabs the thumb or moves it under the pointer, and later moves keep the
// offset that the press stored.
class Slider : public kiv::gui::test::FrameTest
{
protected:
    Slider()
    {
        slider->setShowTitle(true);
        slider->setShowValue(true);
    }

    std::vector<DrawRecord> drawn()
    {
        RecordingDrawContext context;
        slider->draw(&context);
        return context.getRecords();
    }

    // Returns the rectangles in the order their paths are created: the track first, then the fill
    // if there is one. The tests rely on this order when they index the result.
    std::vector<CRect> filledRoundRects()
    {
        RecordingDrawContext context;
        slider->draw(&context);
        std::vector<CRect> rects;
        for (const auto& r : context.recordsOf(Kind::CreateRoundRectGraphicsPath))
            rects.push_back(r.rect);
        return rects;
    }

    // The editor's slider: 184 wide, title and value bands, so the track centre lies at 96.
    VectorHSlider* slider{frame.add(new VectorHSlider(CRect(340, 38, 524, 154), &log, 103))};
};

TEST_F(Slider, TrackRunsTwelveInsideEitherSide)
{
    // 340 + 12 and 524 - 12 give the ends, and the centre is the middle of the content area from
    // 56 to 136.
    EXPECT_DOUBLE_EQ(slider->trackLeft(), 352.0);
    EXPECT_DOUBLE_EQ(slider->trackRight(), 512.0);
    EXPECT_DOUBLE_EQ(slider->trackCentreY(), 96.0);
    // In a view 20 wide the two insets would cross, at 22 and 18, so the track is held at a length
    // of 1.
    slider->setViewSize(CRect(10, 0, 30, 40));
    EXPECT_DOUBLE_EQ(slider->trackRight() - slider->trackLeft(), 1.0);
}

TEST_F(Slider, DrawsTrackFillFocusAndThumb)
{
    slider->setValue(0.5f);
    slider->setHighlighted(true);
    const auto rects = filledRoundRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], CRect(352, 93, 512, 99));
    // At 0.5 the fill ends under the thumb centre, 352 + 80 = 432.
    EXPECT_EQ(rects[1], CRect(352, 93, 432, 99));
    RecordingDrawContext context;
    slider->draw(&context);
    const auto ellipses = context.recordsOf(Kind::DrawEllipse);
    // The focus ring of radius 14 comes first, so the thumb of radius 11 and its outline lie on
    // top of it.
    ASSERT_EQ(ellipses.size(), 3u);
    EXPECT_EQ(ellipses[0].rect, CRect(418, 82, 446, 110));
    EXPECT_EQ(ellipses[0].drawStyle, kDrawStroked);
    EXPECT_EQ(ellipses[1].rect, CRect(421, 85, 443, 107));
    EXPECT_EQ(ellipses[1].drawStyle, kDrawFilled);
    EXPECT_EQ(ellipses[2].rect, CRect(421, 85, 443, 107));
    EXPECT_EQ(ellipses[2].drawStyle, kDrawStroked);
    const auto fills = context.recordsOf(Kind::SetFillColor);
    EXPECT_EQ(fills.back().color, theme::textBright);
}

struct FillCase
{
    const char* name;
    double offset; // thumb centre right of the track's left end
    // 1 when just the track is drawn, 2 when the fill is drawn as well.
    size_t roundRects;
    double fillRight;
};

class SliderFill : public Slider, public testing::WithParamInterface<FillCase>
{
};

TEST_P(SliderFill, ShowsOnlyPastHalfAUnitAndIsAtLeastSixLong)
{
    // Dividing by the track length of 160 turns the offset into the value that places the thumb
    // there.
    slider->setValue(static_cast<float>(GetParam().offset / 160.0));
    const auto rects = filledRoundRects();
    ASSERT_EQ(rects.size(), GetParam().roundRects);
    if (rects.size() == 2)
    {
        // The position went through a float value, so it is compared with a small tolerance.
        EXPECT_NEAR(rects[1].right, GetParam().fillRight, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderFill,
                         testing::Values(FillCase{"zero", 0.0, 1, 0}, FillCase{"point4", 0.4, 1, 0},
                                         FillCase{"one", 1.0, 2, 358.0}, FillCase{"ten", 10.0, 2, 362.0},
                                         FillCase{"full", 160.0, 2, 512.0}),
                         [](const testing::TestParamInfo<FillCase>& info)
                         { return std::string(info.param.name); });

TEST_F(Slider, APressOnTheThumbGrabsItWhereItWasHit)
{
    slider->setValue(0.5f); // thumb centre at 432
    // The point is 10 right and 5 below the centre, about 11.2 away, so the grab area reaches a
    // little beyond the drawn radius of 11. Only the horizontal part is stored as the offset.
    EXPECT_TRUE(frame.down(442, 101));
    EXPECT_DOUBLE_EQ(slider->getGrabOffset(), 10.0);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin"}));
    // Less the offset of 10 the centre goes to 448, which is 96 / 160 = 0.6. The vertical movement
    // has no effect.
    EXPECT_TRUE(frame.move(458, 140));
    EXPECT_FLOAT_EQ(slider->getValue(), static_cast<float>(0.5 + 16.0 / 160.0));
    EXPECT_TRUE(frame.up(458, 140));
    EXPECT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries.back(), "end");
}

struct PressCase
{
    const char* name;
    // Distance of the press from the thumb centre at (432, 96).
    double dx;
    double dy;
};

class SliderJump : public Slider, public testing::WithParamInterface<PressCase>
{
};

// Outside the grab area the offset is 0, so the thumb centre lands on the pointer and the change
// is sent with the press, directly after begin. For 14 to the right the value is 0.5 + 14 / 160 =
// 0.5875.
TEST_P(SliderJump, APressBesideTheThumbMovesItUnderThePointer)
{
    slider->setValue(0.5f);
    EXPECT_TRUE(frame.down(432 + GetParam().dx, 96 + GetParam().dy));
    EXPECT_DOUBLE_EQ(slider->getGrabOffset(), 0.0);
    EXPECT_FLOAT_EQ(slider->getValue(), static_cast<float>(0.5 + GetParam().dx / 160.0));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", changeEntry(slider->getValue())}));
}

// 14 units sideways is already outside the grab area, and 16 below the centre still counts as a
// press on the slider.
INSTANTIATE_TEST_SUITE_P(Cases, SliderJump,
                         testing::Values(PressCase{"right14", 14, 0}, PressCase{"below16", 5, 16},
                                         PressCase{"left40", -40, -3}),
                         [](const testing::TestParamInfo<PressCase>& info)
                         { return std::string(info.param.name); });

TEST_F(Slider, DraggingPastTheEndsHoldsTheValue)
{
    // The value starts at 0, so this press hits the thumb at its centre and changes nothing. The
    // move to -50 finds the value already at 0, which leaves two changes.
    frame.down(352, 96);
    frame.move(600, 96);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    frame.move(0, 96);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    frame.move(-50, 96);
    frame.up(-50, 96);
    EXPECT_EQ(log.changes(), 2);
}

TEST_F(Slider, WithTenStepsTheThumbMovesInTenths)
{
    slider->setStepCount(10);
    frame.down(352, 96);
    // A step covers 16 units of the track, so the 161 moves report just the ten times the
    // quantised value changes.
    for (double x = 352; x <= 512; x += 1)
        frame.move(x, 96);
    frame.up(512, 96);
    ASSERT_EQ(log.changes(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(log.values[static_cast<size_t>(i)], (i + 1) / 10.0f);
}

// A right press is not handled: it opens no gesture and leaves the focus where it was.
TEST_F(Slider, OtherButtonsAndStrayEventsAreLeftAlone)
{
    EXPECT_FALSE(frame.down(432, 96, MouseButton::Right));
    EXPECT_FALSE(frame.up(432, 96, MouseButton::Right));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(frame.get()->getFocusView(), nullptr);
}

TEST_F(Slider, PressTakesTheFocus)
{
    frame.down(400, 96);
    frame.up(400, 96);
    EXPECT_EQ(frame.get()->getFocusView(), slider);
    // The key gets through because the click made the slider the focus view.
    EXPECT_TRUE(frame.key(VirtualKey::Right));
    EXPECT_TRUE(frame.wheel(400, 96, 1));
}

} // namespace

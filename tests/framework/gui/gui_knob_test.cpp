// The knob: its painter's radius, arcs and call sequence, and the drag through a frame.
#include "framework/gui/drawing.h"
#include "framework/gui/knob_painter.h"
#include "framework/gui/theme.h"
#include "framework/gui/vector_knob.h"
#include "gui_test_support.h"
#include "vstgui/lib/testing/recording_draw_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

using namespace VSTGUI;
using namespace kiv::gui;
using kiv::gui::test::changeEntry;
using Kind = DrawRecord::Kind;

// The two colours differ from one another, so a recorded call shows which of them was used. The
// last field is the focus flag; it is off here, and the test of the full sequence builds its own
// style with it on.
const KnobStyle kStyle{CColor(1, 2, 3, 255), CColor(4, 5, 6, 255), false};

struct RadiusCase
{
    CRect area;
    double radius;
};

class KnobRadius : public testing::TestWithParam<RadiusCase>
{
};

TEST_P(KnobRadius, IsHalfTheSmallerSideLessSevenWithinLimits)
{
    EXPECT_DOUBLE_EQ(knobRadiusFor(GetParam().area), GetParam().radius);
}

// The first case gives 80 / 2 - 7 = 33, and 300 by 60 gives 30 - 7 = 23. A side of 200 would give
// 93 and is held at 48; a side of 20 would give 3 and is raised to 8. A side of 30 lands on the
// lower limit exactly.
INSTANTIATE_TEST_SUITE_P(Cases, KnobRadius,
                         testing::Values(RadiusCase{CRect(0, 0, 84, 80), 33.0},
                                         RadiusCase{CRect(5, 5, 205, 205), 48.0},
                                         RadiusCase{CRect(0, 0, 20, 20), 8.0},
                                         RadiusCase{CRect(0, 0, 300, 60), 23.0},
                                         RadiusCase{CRect(0, 0, 30, 30), 8.0}));

TEST(KnobPainter, PolarPointsGrowClockwiseFromTheTop)
{
    const CPoint c(100, 100);
    const CPoint top = polarPoint(c, 10, 0);
    EXPECT_DOUBLE_EQ(top.x, 100);
    EXPECT_DOUBLE_EQ(top.y, 90);
    // A quarter turn goes to the right because y grows downwards. The check needs a tolerance
    // here, as the cosine of a rounded pi / 2 is not exactly zero.
    const CPoint right = polarPoint(c, 10, std::numbers::pi / 2);
    EXPECT_NEAR(right.x, 110, 1e-12);
    EXPECT_NEAR(right.y, 100, 1e-12);
}

// The track and the value arc are one polygon each, with the track first. The size of the result
// therefore tells whether a value arc was drawn, and element 1 is that arc.
std::vector<DrawRecord> polygonsOf(double value)
{
    RecordingDrawContext context;
    drawKnob(&context, CRect(0, 0, 84, 80), value, kStyle);
    return context.recordsOf(Kind::DrawPolygon);
}

TEST(KnobPainter, TheFullTrackHas135Segments)
{
    const auto polygons = polygonsOf(0.0);
    ASSERT_EQ(polygons.size(), 1u);
    // A line of 135 segments has 136 points, since both ends are included. The area of 84 by 80
    // puts the centre at (42, 40) with a radius of 33.
    ASSERT_EQ(polygons[0].points.size(), 136u);
    const CPoint c(42, 40);
    const CPoint first = polarPoint(c, 33, kKnobStartAngle);
    const CPoint last = polarPoint(c, 33, kKnobEndAngle);
    EXPECT_NEAR(polygons[0].points.front().x, first.x, 1e-9);
    EXPECT_NEAR(polygons[0].points.front().y, first.y, 1e-9);
    EXPECT_NEAR(polygons[0].points.back().x, last.x, 1e-9);
    EXPECT_NEAR(polygons[0].points.back().y, last.y, 1e-9);
}

TEST(KnobPainter, NoValueArcJustAboveZeroAndAShortOneSoonAfter)
{
    EXPECT_EQ(polygonsOf(0.001).size(), 1u);
    const auto polygons = polygonsOf(0.003);
    ASSERT_EQ(polygons.size(), 2u);
    // A value of 0.003 is about 0.4 of one track segment (135 * 0.003), yet three points are
    // expected, so even the shortest arc drawn must have two segments.
    EXPECT_GE(polygons[1].points.size(), 3u);
}

TEST(KnobPainter, AtOneTheValueArcCoversTheTrackAndThePointerPointsLowerRight)
{
    RecordingDrawContext context;
    drawKnob(&context, CRect(0, 0, 84, 80), 1.0, kStyle);
    const auto polygons = context.recordsOf(Kind::DrawPolygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[1].points.size(), polygons[0].points.size());
    const auto lines = context.recordsOf(Kind::DrawLine);
    ASSERT_EQ(lines.size(), 1u);
    const CPoint end = polarPoint(CPoint(42, 40), 33, kKnobEndAngle);
    EXPECT_NEAR(lines[0].points.at(1).x, end.x, 1e-9);
    EXPECT_NEAR(lines[0].points.at(1).y, end.y, 1e-9);
}

TEST(KnobPainter, ValuesOutsideTheRangeAreHeldAtTheEnds)
{
    RecordingDrawContext high;
    RecordingDrawContext one;
    drawKnob(&high, CRect(0, 0, 84, 80), 3.0, kStyle);
    drawKnob(&one, CRect(0, 0, 84, 80), 1.0, kStyle);
    // Comparing the whole recordings covers the arc and the pointer together, so a value held for
    // one but not for the other would show.
    EXPECT_EQ(high.toString(), one.toString());
}

// Makes the calls expected for one arc. The loop includes n, so n segments give n + 1 points with
// both ends on the arc. The recordings are compared as text, so the order of the state calls
// counts, and so does the return to a solid line style at the end.
void expectedArc(CDrawContext* c, const CPoint& centre, double r, double from, double to,
                 const CColor& colour, int n)
{
    PointList points;
    for (int i = 0; i <= n; ++i)
        points.push_back(polarPoint(centre, r, from + i * (to - from) / n));
    c->setFrameColor(colour);
    c->setLineWidth(5.0);
    c->setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
    c->drawPolygon(points, kDrawStroked);
    c->setLineStyle(kLineSolid);
}

TEST(KnobPainter, DrawsRingBodyTrackArcPointerAndCapInThisOrder)
{
    RecordingDrawContext actual;
    const KnobStyle focused{kStyle.arc, kStyle.pointer, true};
    // The area is moved away from the origin so that a painter ignoring its left or top would
    // fail. Its centre is (52, 60); the body spans 33 around it, the focus ring 37 and the cap 6.
    const double radius = drawKnob(&actual, CRect(10, 20, 94, 100), 0.5, focused);
    EXPECT_DOUBLE_EQ(radius, 33.0);

    RecordingDrawContext expected;
    const CPoint c(52, 60);
    expected.setFrameColor(theme::focusRing);
    expected.setLineWidth(1.5);
    expected.setLineStyle(kLineSolid);
    expected.drawEllipse(CRect(15, 23, 89, 97), kDrawStroked);
    expected.setFillColor(theme::knobBody);
    expected.drawEllipse(CRect(19, 27, 85, 93), kDrawFilled);
    expectedArc(&expected, c, 33, kKnobStartAngle, kKnobEndAngle, theme::outline, 135);
    const double a = 0.5 * kKnobSweep + kKnobStartAngle;
    // Half of the track's 135 segments is 67.5, which is expected to come out as 68.
    expectedArc(&expected, c, 33, kKnobStartAngle, a, kStyle.arc, 68);
    expected.setFrameColor(kStyle.pointer);
    expected.setLineWidth(4.5);
    expected.setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
    expected.drawLine(c, polarPoint(c, 33, a));
    expected.setLineStyle(kLineSolid);
    expected.setFillColor(theme::outline);
    expected.drawEllipse(CRect(46, 54, 58, 66), kDrawFilled);
    EXPECT_EQ(actual.toString(), expected.toString());
}

class Knob : public kiv::gui::test::FrameTest
{
protected:
    // The frame and the log are members of the base class, so they exist before this initialiser
    // uses them. The frame holds the view, and the pointer is valid as long as the frame is.
    VectorKnob* knob{frame.add(new VectorKnob(CRect(0, 0, 84, 400), &log, 3))};
};

TEST_F(Knob, DragsByTheDistanceFromThePress)
{
    knob->setValue(0.25f);
    EXPECT_TRUE(frame.down(40, 100));
    EXPECT_TRUE(knob->isDragging());
    // A full range is 200 units of height. From 0.25 at y 100, moving to 0 adds 100 / 200 and
    // gives 0.75; -200 would give 1.75 and is held at 1; 150 takes off 0.25 and gives 0. The
    // sideways move from 40 to 70 has no effect.
    for (double y : {0.0, -200.0, 150.0})
        EXPECT_TRUE(frame.move(70, y));
    EXPECT_TRUE(frame.up(70, 150));
    EXPECT_FALSE(knob->isDragging());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", changeEntry(0.75f), changeEntry(1.0f),
                                                     changeEntry(0.0f), "end"}));
    EXPECT_EQ(frame.get()->getFocusView(), knob);
}

TEST_F(Knob, ASteppedDragReportsOnlyTheJumps)
{
    knob->setStepCount(4);
    frame.down(40, 300);
    // Each move is worth 1 / 200 = 0.005, far less than a step of 0.25. A drag that added this to
    // the rounded value would stay at 0, so the distance has to be counted without rounding. The
    // 100 moves add up to 0.5 and report two changes.
    for (int y = 299; y >= 200; --y)
        frame.move(40, y);
    frame.up(40, 200);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", changeEntry(0.25f), changeEntry(0.5f), "end"}));
}

TEST_F(Knob, ACancelEndsTheDragLikeARelease)
{
    frame.down(40, 300);
    frame.move(40, 280);
    EXPECT_TRUE(frame.cancel());
    EXPECT_FALSE(knob->isDragging());
    EXPECT_EQ(log.entries.back(), "end");
    // A second "end" would leave the listener with an edit closed twice.
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "end"), 1);
}

TEST_F(Knob, AnotherButtonDuringTheDragLeavesItToTheLeftRelease)
{
    frame.down(40, 300);
    frame.move(40, 280);
    frame.down(40, 280, MouseButton::Right);
    // This release also clears the button that the test frame remembers, so the next move carries
    // no button. The drag has to go on from the knob's own state, not from the button in the move
    // event.
    frame.up(40, 280, MouseButton::Right);
    EXPECT_TRUE(knob->isDragging());
    frame.move(40, 260);
    EXPECT_TRUE(frame.up(500, 260)); // off the knob
    EXPECT_FALSE(knob->isDragging());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", changeEntry(0.1f), changeEntry(0.2f), "end"}));
    // The next click is a gesture of its own, not one nested in a lost one.
    log.clear();
    frame.down(40, 300);
    frame.up(40, 300);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(Knob, ClosingTheFrameDuringADragEndsTheGesture)
{
    {
        // The inner scope destroys this frame while the button is still down. The log belongs to
        // the fixture and outlives it, so the "end" sent during closing can be read afterwards.
        kiv::gui::test::TestFrame closing;
        auto* dragged = closing.add(new VectorKnob(CRect(0, 0, 84, 400), &log, 4));
        closing.down(40, 300);
        closing.move(40, 280);
        EXPECT_TRUE(dragged->isDragging());
    }
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", changeEntry(0.1f), "end"}));
}

TEST_F(Knob, OtherButtonsAreLeftAlone)
{
    EXPECT_FALSE(frame.down(40, 100, MouseButton::Right));
    EXPECT_FALSE(frame.move(40, 0));
    EXPECT_FALSE(frame.up(40, 0, MouseButton::Right));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(frame.get()->getFocusView(), nullptr);
    EXPECT_FALSE(knob->isDragging());
}

TEST_F(Knob, DrawsTheKnobInTheContentAreaWithItsBands)
{
    // Bands of 18 for the title and the value leave a height of 80 out of 116. The knob's centre
    // is then (42, 58), and with a radius of 33 the body is (9, 25, 75, 91).
    knob->setViewSize(CRect(0, 0, 84, 116));
    knob->setTitle("Ramp (quarters)");
    knob->setShowTitle(true);
    knob->setShowValue(true);
    knob->setDisplayRange(1, 16);
    knob->setStepCount(15);
    // With the display range 1 to 16 this shows 1 + 0.2 * 15 = 4.
    knob->setValue(0.2f);
    RecordingDrawContext context;
    knob->draw(&context);
    ASSERT_FALSE(context.getRecords().empty());
    EXPECT_EQ(context.getRecords().front().kind, Kind::SetDrawMode);
    const auto ellipses = context.recordsOf(Kind::DrawEllipse);
    ASSERT_EQ(ellipses.size(), 2u); // body and cap, no focus ring
    EXPECT_EQ(ellipses[0].rect, CRect(9, 25, 75, 91));
    const auto texts = context.recordsOf(Kind::DrawStringInRect);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Ramp (quarters)");
    EXPECT_EQ(texts[0].rect, CRect(0, 0, 84, 18));
    EXPECT_EQ(texts[1].text, "4");
    EXPECT_EQ(texts[1].rect, CRect(0, 98, 84, 116));
    EXPECT_FALSE(knob->isDirty());
}

} // namespace

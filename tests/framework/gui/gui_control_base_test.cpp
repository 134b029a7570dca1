// The value controls' shared behaviour: quantisation, key and wheel steps, value texts and the content area.
#include "framework/gui/vector_knob.h"
#include "gui_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace
{

using namespace VSTGUI;
using namespace kiv::gui;
using kiv::gui::test::changeEntry;

// Uses a knob to check the behaviour the value controls share: how a value is quantised, stepped,
// reported, turned into text and framed by its bands. The fixture places the knob in a test frame
// with a log as its listener, so keys and wheel events travel through the frame and leave begin,
// change and end entries. Key tests first click the knob, because keys go to the view with the
// focus. The text cases need no events and build a knob of their own without a frame.
class ControlBase : public kiv::gui::test::FrameTest
{
protected:
    ControlBase() : knob(frame.add(new VectorKnob(CRect(10, 10, 94, 126), &log, 7))) {}

    // A click gives the knob the focus; the log starts empty afterwards.
    void focusKnob()
    {
        // The point lies inside the knob, and pressing and releasing at the same spot leaves the
        // value as the test set it.
        frame.down(50, 60);
        frame.up(50, 60);
        log.clear();
    }

    VectorKnob* knob;
};

// With 4 steps, 0.6 becomes 2.4, rounds to step 2 and gives 0.5. Values below the range are
// clamped first, and a step count of 0 means continuous, so 0.6 passes unchanged.
TEST_F(ControlBase, QuantisesToTheStepCount)
{
    knob->setStepCount(4);
    EXPECT_FLOAT_EQ(knob->quantise(0.6f), 0.5f);
    EXPECT_FLOAT_EQ(knob->quantise(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(knob->quantise(0.125f), 0.25f); // halves away from zero
    knob->setStepCount(0);
    EXPECT_FLOAT_EQ(knob->quantise(0.6f), 0.6f);
}

// The value moves from 0.6 to 0.5 in silence, since no user made the change. A negative count is
// stored as 0, which means continuous.
TEST_F(ControlBase, SettingTheStepCountRequantisesWithoutTellingTheListener)
{
    knob->setValue(0.6f);
    knob->setStepCount(4);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
    EXPECT_TRUE(log.entries.empty());
    knob->setStepCount(-5);
    EXPECT_EQ(knob->getStepCount(), 0);
}

TEST_F(ControlBase, EveryValueSetIsQuantised)
{
    knob->setStepCount(15);
    // 0.21 × 15 is 3.15, so step 3 is kept. Without steps the value is still clamped to 1.
    knob->setValue(0.21f);
    EXPECT_FLOAT_EQ(knob->getValue(), 3.0f / 15.0f);
    knob->setStepCount(0);
    knob->setValue(1.7f);
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
}

// Comparisons with a NaN are false, so it can slip through a plain clamp. Both the stepped and the
// continuous path must turn it into 0.
TEST_F(ControlBase, ANanFromOutsideReadsAsTheMinimum)
{
    knob->setStepCount(15);
    knob->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(knob->getValue(), 0.0f);
    knob->setStepCount(0);
    knob->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(knob->getValue(), 0.0f);
}

TEST_F(ControlBase, ANullUnitIsNoUnit)
{
    knob->setUnit("s");
    // A null pointer has to clear the earlier "s"; the text then ends after the number, with no
    // trailing space.
    knob->setUnit(nullptr);
    EXPECT_EQ(knob->getUnit(), "");
    EXPECT_EQ(knob->formatValue(), "0.00");
}

// The fine step is 0.01, and a key press makes a complete gesture. Page, Home, End and Space
// return false on a continuous control, so the frame can see that they were not used.
TEST_F(ControlBase, ArrowKeysAddTheFineStepWhenContinuousAndPageKeysAreLeftAlone)
{
    knob->setValue(0.5f);
    focusKnob();
    EXPECT_TRUE(frame.key(VirtualKey::Up));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.51f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", changeEntry(0.51f), "end"}));
    log.clear();
    for (auto key :
         {VirtualKey::PageUp, VirtualKey::PageDown, VirtualKey::Home, VirtualKey::End, VirtualKey::Space})
        EXPECT_FALSE(frame.key(key));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.51f);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(frame.key(VirtualKey::Left));
    EXPECT_TRUE(frame.key(VirtualKey::Down));
    // Two subtractions in float add up rounding errors, hence the tolerance.
    EXPECT_NEAR(knob->getValue(), 0.49f, 1e-6);
}

// The key counts as handled even though the value cannot rise, and the gesture is closed with no
// change between its ends.
TEST_F(ControlBase, UpAtTheTopSendsTheGestureButNoChange)
{
    knob->setValue(1.0f);
    focusKnob();
    EXPECT_TRUE(frame.key(VirtualKey::Up));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(ControlBase, SteppedKeysMoveByStepsPagesAndToTheEnds)
{
    knob->setStepCount(20);
    knob->setValue(0.5f);
    focusKnob();
    struct KeyCase
    {
        VirtualKey key;
        float expected;
    };
    // Each case starts from the previous result. One step is 0.05 and a page is 10 steps: from
    // 0.55 a page up would reach 1.05 and is held at 1.0, and a page down from there gives 0.5.
    for (const auto& c : {KeyCase{VirtualKey::Up, 0.55f}, KeyCase{VirtualKey::PageUp, 1.0f},
                          KeyCase{VirtualKey::PageDown, 0.5f}, KeyCase{VirtualKey::Home, 0.0f},
                          KeyCase{VirtualKey::End, 1.0f}, KeyCase{VirtualKey::Left, 0.95f}})
    {
        EXPECT_TRUE(frame.key(c.key));
        EXPECT_FLOAT_EQ(knob->getValue(), c.expected);
    }
    EXPECT_EQ(log.changes(), 6);
}

TEST_F(ControlBase, KeysActOnlyOnKeyDownAndRepeatsStep)
{
    knob->setValue(0.5f);
    focusKnob();
    EXPECT_FALSE(frame.key(VirtualKey::Up, false, EventType::KeyUp));
    // The second argument marks a repeated key press, which steps like the first one.
    EXPECT_TRUE(frame.key(VirtualKey::Up, true));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.51f);
}

TEST_F(ControlBase, OneWheelEventIsOneStepWhateverItsSize)
{
    knob->setValue(0.5f);
    EXPECT_TRUE(frame.wheel(50, 60, 12.0));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.52f);
    EXPECT_TRUE(frame.wheel(50, 60, -0.1));
    EXPECT_TRUE(frame.wheel(50, 60, -0.1));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.48f);
    EXPECT_FALSE(frame.wheel(50, 60, 0.0));
    // Three handled events leave begin, change and end each.
    EXPECT_EQ(log.entries.size(), 9u);
}

struct TextCase
{
    const char* name;
    int32_t steps;
    // When false, the knob keeps its default display range and min and max are not used.
    bool range;
    double min;
    double max;
    const char* unit;
    float value;
    std::string expected;
};

class ValueText : public testing::TestWithParam<TextCase>
{
protected:
    // There is no FrameTest base here, so the toolkit is started once before the first case.
    static void SetUpTestSuite() { kiv::gui::test::startToolkitForTests(); }
};

// The expected text comes from the same C formatting rules, so a value such as 2.525, which has no
// exact binary form, rounds the same way on both sides.
std::string printed(const char* format, double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, v);
    return buffer;
}

TEST_P(ValueText, ReadsAsExpected)
{
    const auto& c = GetParam();
    auto* knob = new VectorKnob(CRect(0, 0, 84, 116), nullptr, 0);
    if (c.range)
        knob->setDisplayRange(c.min, c.max);
    // The step count has to come before the value, which is quantised as it is set.
    knob->setStepCount(c.steps);
    knob->setUnit(c.unit);
    knob->setValue(c.value);
    EXPECT_EQ(knob->formatValue(), c.expected);
    // No frame holds this knob, so the test gives up its own reference.
    knob->forget();
}

// Decimals follow the size of a step in display units: 16 / 64 is 0.25 and needs two, 16 / 32 is
// 0.5 and needs one, 16 / 16 needs none. Stepped values without a display range read as the step
// index, so 64 / 127 shows "64".
INSTANTIATE_TEST_SUITE_P(Cases, ValueText,
                         testing::Values(TextCase{"index0", 127, false, 0, 1, nullptr, 0.0f, "0"},
                                         TextCase{"index127", 127, false, 0, 1, nullptr, 1.0f, "127"},
                                         TextCase{"index64", 127, false, 0, 1, nullptr, 64.0f / 127.0f, "64"},
                                         TextCase{"quarters", 64, true, 0, 16, nullptr, 3.0f / 64.0f, "0.75"},
                                         TextCase{"halves", 32, true, 0, 16, nullptr, 3.0f / 32.0f, "1.5"},
                                         TextCase{"wholes", 16, true, 0, 16, nullptr, 3.0f / 16.0f, "3"},
                                         TextCase{"seconds", 19, true, 0.5, 10, "s", 9.0f / 19.0f, "5.0 s"},
                                         TextCase{"ramp", 15, true, 1, 16, nullptr, 0.2f, "4"},
                                         TextCase{"continuous", 0, true, 0.05, 5.0, "s", 0.5f,
                                                  printed("%.2f", 2.525) + " s"},
                                         TextCase{"wide", 0, true, 0, 127, nullptr, 0.5f, "64"},
                                         TextCase{"plain", 0, false, 0, 1, "", 0.25f, "0.25"}),
                         [](const testing::TestParamInfo<TextCase>& info)
                         { return std::string(info.param.name); });

TEST_F(ControlBase, AFormattersTextIsUsedAsItIs)
{
    knob->setDisplayRange(0.5, 10);
    knob->setUnit("s");
    knob->setValue(0.5f);
    double seen = -1;
    knob->setValueFormatter(
        [&seen](double v)
        {
            seen = v;
            return std::string("about five");
        });
    EXPECT_EQ(knob->formatValue(), "about five");
    // The formatter receives the display value, 0.5 + 0.5 × 9.5 = 5.25, not the normalised 0.5.
    // The unit is not appended to its text.
    EXPECT_DOUBLE_EQ(seen, 5.25);
    EXPECT_DOUBLE_EQ(knob->getDisplayValue(), 5.25);
}

TEST_F(ControlBase, ContentAreaLiesBetweenTheBands)
{
    knob->setShowTitle(true);
    knob->setShowValue(true);
    // Each band takes 18 units, and hiding the value band gives its space back to the content.
    EXPECT_EQ(knob->contentRect(), CRect(10, 28, 94, 108));
    knob->setShowValue(false);
    EXPECT_EQ(knob->contentRect(), CRect(10, 28, 94, 126));
    EXPECT_DOUBLE_EQ(knob->valueTextHeight(), 0.0);
}

TEST_F(ControlBase, ContentAreaOfAShortViewIsClampedInsideIt)
{
    knob->setViewSize(CRect(10, 10, 94, 40));
    knob->setShowTitle(true);
    knob->setShowValue(true);
    // In a view 30 high the title ends at 28 but the value band would begin at 22. The bottom is
    // therefore held one unit below the top, so the height stays positive.
    const CRect r = knob->contentRect();
    EXPECT_DOUBLE_EQ(r.top, 28.0);
    EXPECT_DOUBLE_EQ(r.bottom, 29.0);
    EXPECT_GE(r.getHeight(), 1.0);

    // Here even the title band is taller than the view, so the content is the last unit, 19 to 20.
    knob->setViewSize(CRect(10, 10, 94, 20));
    const CRect tiny = knob->contentRect();
    EXPECT_DOUBLE_EQ(tiny.top, 19.0);
    EXPECT_DOUBLE_EQ(tiny.bottom, 20.0);
}

TEST_F(ControlBase, FocusIsTheFramesFocusViewOrTheHighlight)
{
    EXPECT_FALSE(knob->isFocusHighlighted());
    knob->setHighlighted(true);
    EXPECT_TRUE(knob->isFocusHighlighted());
    // The highlight goes off first, so that the frame's focus alone accounts for the last result.
    knob->setHighlighted(false);
    knob->takeFocus();
    EXPECT_EQ(frame.get()->getFocusView(), knob);
    EXPECT_TRUE(knob->isFocusHighlighted());
}

// 7.0 is reported as 1.0, the following 1.0 changes nothing and stays silent, and -2.0 is reported
// as 0.0. No begin or end appears, so a gesture has to be opened by the caller.
TEST_F(ControlBase, UserValuesAreClampedAndOnlyChangesAreReported)
{
    knob->setValueFromUser(7.0);
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    knob->setValueFromUser(1.0);
    knob->setValueFromUser(-2.0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{changeEntry(1.0f), changeEntry(0.0f)}));
}

} // namespace

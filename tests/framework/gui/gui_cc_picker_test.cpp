// The controller picker: its number and name lines, its names, host values, drags, wheel and keys.
#include "framework/gui/default_cc_name.h"
#include "framework/gui/knob_painter.h"
#include "framework/gui/theme.h"
#include "framework/gui/vector_cc_picker.h"
#include "gui_test_support.h"
#include "vstgui/lib/testing/recording_draw_context.h"

#include <gtest/gtest.h>

namespace
{

using namespace VSTGUI;
using namespace kiv::gui;
using kiv::gui::test::changeEntry;
using Kind = DrawRecord::Kind;

// Puts a controller picker in a test frame and checks the number it holds, the lines it draws and
// the entries its listener records. Numbers arrive as normalised host values, as calls from code,
// as user changes and as mouse, wheel and key events sent through the frame. Drawing goes into a
// recording context, whose records are read back as texts, colours and rectangles. The tests share
// the fixture's picker and log, so a click made only for the focus is followed by clearing the
// log. The default name table is checked last, without a view.
class Picker : public kiv::gui::test::FrameTest
{
protected:
    Picker() { picker->setShowTitle(true); }

    // The texts drawn below the title band, with their colours.
    std::vector<std::pair<std::string, CColor>> lines()
    {
        RecordingDrawContext context;
        picker->draw(&context);
        std::vector<std::pair<std::string, CColor>> result;
        CColor colour;
        for (const auto& r : context.getRecords())
        {
            // A string record is paired with the last font colour set before it, because the
            // colour is state of the context.
            if (r.kind == Kind::SetFontColor)
                colour = r.color;
            // The view's top is 38, so texts from 56 downwards count: the title at 38 drops out,
            // the number at 136 and the name at 154 stay.
            if (r.kind == Kind::DrawStringInRect && r.rect.top >= picker->getViewSize().top + 18)
                result.emplace_back(r.text, colour);
        }
        return result;
    }

    // The base fixture is built first, so frame and log exist here; this initialiser in turn runs
    // before the constructor body uses the pointer.
    VectorCCPicker* picker{frame.add(new VectorCCPicker(CRect(16, 38, 100, 172), &log, 100))};
};

struct LineCase
{
    int32_t cc;
    std::vector<std::string> lines;
};

class PickerLines : public Picker, public testing::WithParamInterface<LineCase>
{
};

TEST_P(PickerLines, ShowTheNumberAndANameWhenThereIsOne)
{
    picker->setCcNumber(GetParam().cc);
    const auto drawn = lines();
    // A wrong count ends the test here, before the loop could index past the expected lines.
    ASSERT_EQ(drawn.size(), GetParam().lines.size());
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        EXPECT_EQ(drawn[i].first, GetParam().lines[i]);
        EXPECT_EQ(drawn[i].second, i == 0 ? theme::textBright : theme::textMuted);
    }
}

// Controllers 3 and 127 have no name of their own, so their single line is the number.
INSTANTIATE_TEST_SUITE_P(Cases, PickerLines,
                         testing::Values(LineCase{0, {"CC 0", "Bank Sel (MSB)"}}, LineCase{3, {"CC 3"}},
                                         LineCase{64, {"CC 64", "Sustain"}}, LineCase{127, {"CC 127"}},
                                         LineCase{11, {"CC 11", "Expr (MSB)"}}));

TEST_F(Picker, DrawsTheTitleTheKnobInItsAccentAndTheLinesInTheirBands)
{
    picker->setCcNumber(11);
    RecordingDrawContext context;
    picker->draw(&context);
    const auto texts = context.recordsOf(Kind::DrawStringInRect);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Target CC");
    EXPECT_EQ(texts[0].rect, CRect(16, 38, 100, 56));
    EXPECT_EQ(texts[1].rect, CRect(16, 136, 100, 154));
    EXPECT_EQ(texts[2].rect, CRect(16, 154, 100, 172));
    const auto polygons = context.recordsOf(Kind::DrawPolygon);
    ASSERT_EQ(polygons.size(), 2u);
    const auto frames = context.recordsOf(Kind::SetFrameColor);
    EXPECT_EQ(frames[1].color, theme::pickerAccent);
    // 84 × 134 with the title: the knob area is 84 × 80, so the radius is 33.
    EXPECT_DOUBLE_EQ(knobRadiusFor(picker->contentRect()), 33.0);
    EXPECT_EQ(picker->contentRect(), CRect(16, 56, 100, 136));
}

// A name equal to the number line, here "CC 5", would show the same text twice, so it is dropped
// just like an empty one.
TEST_F(Picker, NameProvidersReplaceTheTableAndEchoesOrEmptyNamesGiveOneLine)
{
    picker->setCcNumber(5);
    picker->setNameProvider([](int32_t cc) { return "CC " + std::to_string(cc); });
    EXPECT_EQ(lines().size(), 1u);
    picker->setNameProvider([](int32_t) { return std::string(); });
    EXPECT_EQ(lines().size(), 1u);
    picker->setNameProvider([](int32_t cc) { return cc == 5 ? std::string("Lead filter") : std::string(); });
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[1].first, "Lead filter");
}

TEST_F(Picker, HostValuesShowTheNearestNumber)
{
    // 0.5 × 127 is 63.5, which rounds up to 64; 2.0 is clamped to 1 and gives 127.
    picker->setValue(0.5f);
    EXPECT_EQ(picker->ccNumber(), 64);
    picker->setValue(11.0f / 127.0f);
    EXPECT_EQ(picker->ccNumber(), 11);
    picker->setValue(2.0f);
    EXPECT_EQ(picker->ccNumber(), 127);
}

TEST_F(Picker, StartsAtZeroWithItsTitle)
{
    EXPECT_EQ(picker->ccNumber(), 0);
    EXPECT_FLOAT_EQ(picker->getDefaultValue(), 0.0f);
    EXPECT_EQ(picker->getTitle(), "Target CC");
    EXPECT_DOUBLE_EQ(picker->valueTextHeight(), 36.0);
}

TEST_F(Picker, SettingTheNumberFromOutsideIsClampedAndSilent)
{
    picker->setCcNumber(300);
    EXPECT_EQ(picker->ccNumber(), 127);
    picker->setCcNumber(-4);
    EXPECT_EQ(picker->ccNumber(), 0);
    EXPECT_TRUE(log.entries.empty());
    // The number is already 0, so even a user change reports nothing. The 200 below is clamped to
    // 127 and reported once, as 1.0, without begin or end.
    picker->setCcFromUser(0);
    EXPECT_TRUE(log.entries.empty());
    picker->setCcFromUser(200);
    EXPECT_EQ(log.entries, (std::vector<std::string>{changeEntry(1.0f)}));
}

TEST_F(Picker, DragsOneNumberPerTwoUnitsUpwards)
{
    picker->setCcNumber(10);
    EXPECT_TRUE(frame.down(58, 100));
    struct Step
    {
        double y;
        int32_t cc;
    };
    // Distances count from the press at y 100 with the number at 10: y 99 gives 10.5, rounded to
    // 11, and y 0 gives 10 + 50 = 60. At ±1e12 the distance exceeds an int32_t, so the clamp has
    // to hold there too.
    for (const auto& s :
         {Step{99, 11}, Step{97, 12}, Step{0, 60}, Step{-300, 127}, Step{-1e12, 127}, Step{1e12, 0}})
    {
        EXPECT_TRUE(frame.move(58, s.y));
        EXPECT_EQ(picker->ccNumber(), s.cc) << "at y " << s.y;
    }
    EXPECT_TRUE(frame.up(58, 0));
    EXPECT_EQ(log.entries.front(), "begin");
    EXPECT_EQ(log.entries.back(), "end");
    // Six moves make five changes, because the second one beyond the top stays at 127.
    EXPECT_EQ(log.changes(), 5);
}

TEST_F(Picker, WheelAtTheTopSendsTheGestureButNoChange)
{
    picker->setCcNumber(127);
    EXPECT_TRUE(frame.wheel(58, 100, 3));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", "end"}));
    // Three notches down still move by one number, from 127 to 126.
    EXPECT_TRUE(frame.wheel(58, 100, -3));
    EXPECT_EQ(picker->ccNumber(), 126);
    EXPECT_FALSE(frame.wheel(58, 100, 0));
}

TEST_F(Picker, ArrowKeysStepAndPageKeysAreNotHandled)
{
    picker->setCcNumber(64);
    // The click gives the picker the focus that key events need; its own gesture entries are then
    // cleared.
    frame.down(58, 100);
    frame.up(58, 100);
    log.clear();
    EXPECT_FALSE(frame.key(VirtualKey::PageUp));
    EXPECT_FALSE(frame.key(VirtualKey::Home));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(frame.key(VirtualKey::Up));
    EXPECT_TRUE(frame.key(VirtualKey::Right));
    EXPECT_TRUE(frame.key(VirtualKey::Down));
    // Two steps up and one down from 64 end at 65.
    EXPECT_EQ(picker->ccNumber(), 65);
    EXPECT_FALSE(frame.key(VirtualKey::Up, false, EventType::KeyUp));
}

// An unnamed number falls back to "CC " and the number, so a name counts when it differs from that
// text. Numbers outside 0 to 127 get the same fallback instead of an error.
TEST(DefaultCcName, NamesFiftyNineNumbersAndCountsTheRest)
{
    int named = 0;
    for (int32_t cc = 0; cc < 128; ++cc)
        if (defaultCcName(cc) != "CC " + std::to_string(cc))
            ++named;
    EXPECT_EQ(named, 59);
    EXPECT_EQ(defaultCcName(7), "Volume (MSB)");
    EXPECT_EQ(defaultCcName(43), "Expr (LSB)");
    EXPECT_EQ(defaultCcName(83), "Gen Purpose 8");
    EXPECT_EQ(defaultCcName(101), "RPN (MSB)");
    EXPECT_EQ(defaultCcName(120), "CC 120");
    EXPECT_EQ(defaultCcName(128), "CC 128");
    EXPECT_EQ(defaultCcName(-1), "CC -1");
}

} // namespace

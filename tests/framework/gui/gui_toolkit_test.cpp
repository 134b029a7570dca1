// Toolkit start and stop, the UI font family and the frame style, on every system.
#include "framework/gui/theme.h"
#include "gui_toolkit_fixture.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/platform_factory.h"

#include <vector>

namespace
{

using namespace kiv::gui::test;
using kiv::gui::VectorViewBase;

// Two starts in a row must leave both counters at 1, so the second call has to find the layer
// running and return without initialising it or listing the fonts again.
TEST_F(Toolkit, StartingTwiceStartsTheLayerOnceAndEnumeratesOnce)
{
    VectorViewBase::initialiseToolkit(nullptr);
    VectorViewBase::initialiseToolkit(nullptr);
    EXPECT_TRUE(VectorViewBase::isToolkitInitialised());
    EXPECT_EQ(Testing::layerStatistics().initCalls, 1);
    EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, 1);
    EXPECT_NE(getPlatformFactoryPointer(), nullptr);
}

TEST_F(Toolkit, StoppingWithoutAStartDoesNothing)
{
    // This stop has no start before it in the test, so it must not reach the layer's exit:
    // exitCalls stays 0 and the family still reads as the fallback.
    VectorViewBase::shutdownToolkit();
    EXPECT_EQ(Testing::layerStatistics().exitCalls, 0);
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
}

TEST_F(Toolkit, FontsMadeBeforeAnyStartNameTheFallbackFamily)
{
    const auto font = VectorViewBase::uiFont(11);
    EXPECT_EQ(font->getName(), "Segoe UI");
    EXPECT_EQ(font->getSize(), 11.0);
    EXPECT_EQ(font->getStyle(), CFontDesc::kNormalFace);
    // A count of 1 means the caller holds the only reference: the toolkit keeps no copy of a font
    // it hands out.
    EXPECT_EQ(font->getNbReference(), 1);
    EXPECT_EQ(VectorViewBase::uiFontBold(13)->getStyle(), CFontDesc::kBoldFace);
    EXPECT_EQ(VectorViewBase::monoFont(9)->getName(), "Consolas");
    // The first font is still held here, so its address cannot have been reused: different
    // pointers prove that each request makes a new object, even at the same size.
    EXPECT_NE(VectorViewBase::uiFont(11).get(), font.get());
}

TEST_F(Toolkit, WithoutAnyRobotoTheFamilyFallsBack)
{
    // Roboto could come from the system or from the resource folder. The first is switched off,
    // and this test puts no font into the second.
    Testing::setSystemFontsEnabled(false);
    startWith(tempDir().string() + "/");
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
    // Falling back still takes one enumeration; the family is decided from the list, not assumed.
    EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, 1);
}

// A host may exit with an editor open: the layer stays for the open frame, and so does the family it draws
// with, until the frame closes and the layer really stops.
TEST_F(Toolkit, AStopWhileAFrameIsOpenKeepsTheFamilyUntilTheLayerStops)
{
    // With the system's fonts off, "Roboto" below can only have come from the resource folder.
    Testing::setSystemFontsEnabled(false);
    const std::string resources = robotoResources();
    startWith(resources);
    ASSERT_EQ(VectorViewBase::uiFontName(), "Roboto");
    auto* frame = new CFrame(CRect(0, 0, 60, 30), nullptr);
    ASSERT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));

    // The stop comes while the frame is open, so the exit is only left pending;
    // exitWaitsForFrames() shows that state.
    VectorViewBase::shutdownToolkit();
    ASSERT_TRUE(Testing::exitWaitsForFrames());
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto") << "the open frame's labels redraw as before";
    EXPECT_EQ(VectorViewBase::uiFont(11)->getName(), "Roboto");
    // A start meanwhile keeps the running layer, and its family without asking again.
    startWith(resources);
    // The new start has cancelled the pending exit, so closing the frame alone would no longer
    // stop the layer. That is why a second stop follows.
    EXPECT_FALSE(Testing::exitWaitsForFrames());
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto");
    EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, 1);

    VectorViewBase::shutdownToolkit();
    // Closing the last frame carries out the pending exit. It also gives up the reference that new
    // created, so the pointer must not be used or deleted afterwards.
    frame->close();
    EXPECT_FALSE(Testing::exitWaitsForFrames());
    EXPECT_EQ(getPlatformFactoryPointer(), nullptr);
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI") << "the layer stopped with the last frame";
}

// Answers a fixed list of families and checks that the enumeration is never cut short.
class ListedFamilies : public IPlatformFactory
{
public:
    explicit ListedFamilies(std::vector<std::string> names) : names(std::move(names)) {}
    bool getAllFontFamilies(const FontFamilyCallback& callback) const noexcept override
    {
        // asked goes up before the callback runs, so a name at which the callback stops is counted
        // too. A false from the callback ends the walk and becomes the result.
        for (const auto& n : names)
        {
            ++asked;
            if (!callback(n))
                return false;
        }
        return true;
    }
    std::unique_ptr<IPlatformTimer> createTimer(IPlatformTimerCallback*) const noexcept override
    {
        return {};
    }
    uint64_t getTicks() const noexcept override { return 0; }

    std::vector<std::string> names;
    // Mutable because getAllFontFamilies is const in the interface but has to count here.
    mutable size_t asked{0};
};

struct FamilyCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::vector<std::string> names;
    const char* chosen;
};

class FamilyChoice : public testing::TestWithParam<FamilyCase>
{
};

TEST_P(FamilyChoice, OnlyAnExactRobotoCounts)
{
    ListedFamilies factory(GetParam().names);
    EXPECT_EQ(VectorViewBase::chooseUiFontFamily(factory), GetParam().chosen);
    // The callback must go on answering true after a match: for "twice" both entries are asked,
    // although the first already decides the family.
    EXPECT_EQ(factory.asked, factory.names.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyChoice,
    testing::Values(FamilyCase{"none", {}, "Segoe UI"}, FamilyCase{"lowerCase", {"roboto"}, "Segoe UI"},
                    FamilyCase{"nearNames", {"Roboto Condensed", "ROBOTO", "Roboto "}, "Segoe UI"},
                    FamilyCase{"amongOthers", {"DejaVu Sans", "Roboto", "Zapf"}, "Roboto"},
                    FamilyCase{"twice", {"Roboto", "Roboto"}, "Roboto"}),
    [](const testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

TEST_F(Toolkit, FrameStyleSetsBackgroundAndTurnsOffFocusDrawingAndTooltips)
{
    // A null frame must be accepted without a crash.
    VectorViewBase::applyFrameStyle(nullptr);
    auto* frame = new CFrame(CRect(0, 0, 540, 194), nullptr);
    // Tooltips start switched on with a delay of 20, so the checks below can tell that the style
    // call changed both: off, and 1000.
    frame->enableTooltips(true, 20);
    VectorViewBase::applyFrameStyle(frame);
    EXPECT_EQ(frame->getBackgroundColor(), kiv::gui::theme::frameBackground);
    EXPECT_FALSE(frame->focusDrawingEnabled());
    EXPECT_FALSE(frame->tooltipsEnabled());
    EXPECT_EQ(frame->getTooltipDelay(), 1000u);
    frame->close();
}

} // namespace

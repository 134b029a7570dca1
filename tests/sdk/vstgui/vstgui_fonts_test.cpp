// Tests of start and stop of the layer and of fonts: counts, family enumeration, the resource folder's fonts.
#include "vstgui/lib/cairo/font_system.h"
#include "vstgui/lib/cairo/text_layout.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace
{

// Collects the names by returning true from the callback, which asks for the next one. The layer
// must be started, as getPlatformFactory throws otherwise.
std::set<std::string> families()
{
    std::set<std::string> names;
    getPlatformFactory().getAllFontFamilies(
        [&](const std::string& name)
        {
            names.insert(name);
            return true;
        });
    return names;
}

// Fonts, the system font switch and the statistics are shared by the whole process, so each test
// begins and ends by resetting them.
class VstguiFonts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cairo::FontSystem::shutdown();
        Testing::resetLayerStatistics();
    }
    void TearDown() override
    {
        // Most tests leave the layer running. For one that has already stopped it this call does
        // nothing more.
        VSTGUI::exit();
        // Tests that turn the system's fonts off rely on this to turn them on again for the next
        // one.
        Cairo::FontSystem::setSystemFontsEnabled(true);
        Cairo::FontSystem::shutdown();
        // With an error code remove_all reports a failure without throwing out of the teardown.
        std::error_code ec;
        if (!folder.empty())
            fs::remove_all(folder, ec);
    }

    /** A resource folder whose Fonts folder holds the Roboto file, as a bundle's would. */
    std::string makeResourceFolder()
    {
        // The process id keeps test runs that share a temporary folder apart.
        folder = fs::path(::testing::TempDir()) / ("vstgui_fonts_" + std::to_string(::getpid()));
        fs::create_directories(folder / "Fonts");
        fs::copy_file(VSTGUI_TEST_ROBOTO, folder / "Fonts" / "Roboto-Regular.ttf",
                      fs::copy_options::overwrite_existing);
        return folder.string();
    }

    // Stays empty unless makeResourceFolder was called, and then names what TearDown deletes.
    fs::path folder;
};

TEST_F(VstguiFonts, InitAndExitAreCountedAndOnlyTheFirstInitStartsTheLayer)
{
    EXPECT_EQ(getPlatformFactoryPointer(), nullptr);
    EXPECT_EQ(kNormalFont, nullptr);
    VSTGUI::init(nullptr);
    const IPlatformFactory* first = getPlatformFactoryPointer();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(kNormalFont, nullptr);
    VSTGUI::init(nullptr);
    EXPECT_EQ(getPlatformFactoryPointer(), first);
    EXPECT_EQ(Testing::layerStatistics().initCalls, 2);
    EXPECT_EQ(first->asWin32Factory(), nullptr);
    EXPECT_NE(first->asLinuxFactory(), nullptr);
    // One exit stops the layer although init ran twice: the calls are counted for the statistics,
    // not as nested starts.
    VSTGUI::exit();
    EXPECT_EQ(getPlatformFactoryPointer(), nullptr);
    EXPECT_EQ(kNormalFont, nullptr);
    VSTGUI::exit(); // a second stop does nothing
    EXPECT_EQ(Testing::layerStatistics().exitCalls, 2);
    EXPECT_THROW(getPlatformFactory(), std::logic_error);
}

TEST_F(VstguiFonts, EnumerationStopsWhenTheCallbackSaysSoAndIsCounted)
{
    VSTGUI::init(nullptr);
    int calls = 0;
    // The result is true even though the callback ended the enumeration early.
    EXPECT_TRUE(getPlatformFactory().getAllFontFamilies(
        [&](const std::string&)
        {
            ++calls;
            return false;
        }));
    EXPECT_EQ(calls, 1);
    families();
    // The enumeration that was cut short counts as well as the full one.
    EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, 2);
}

TEST_F(VstguiFonts, TheResourceFoldersFontsReachTheEnumerationAndDrawing)
{
    // Without system fonts nothing but the resource folder can supply Roboto.
    Cairo::FontSystem::setSystemFontsEnabled(false);
    VSTGUI::init(nullptr);
    // Checked before the path is set, so that the later find can only come from the folder.
    EXPECT_EQ(families().count("Roboto"), 0u);
    const auto* linux = getPlatformFactory().asLinuxFactory();
    ASSERT_NE(linux, nullptr);
    linux->setResourcePath(makeResourceFolder());
    EXPECT_EQ(linux->getResourcePath(), folder.string());
    const auto names = families();
    EXPECT_EQ(names.count("Roboto"), 1u);
    // Names keep their spelling, and no lower-case variant is listed beside them.
    EXPECT_EQ(names.count("roboto"), 0u);
    EXPECT_GT(Cairo::measureStringWidth(CFontDesc("Roboto", 11), "Target CC"), 20.);
}

TEST_F(VstguiFonts, AFolderWithoutFontsAddsNothing)
{
    Cairo::FontSystem::setSystemFontsEnabled(false);
    VSTGUI::init(nullptr);
    const auto* linux = getPlatformFactory().asLinuxFactory();
    // A folder that does not exist must be accepted without adding a family.
    linux->setResourcePath("/nonexistent/resources/");
    linux->setResourcePath("");
    // Only pango's generic aliases remain.
    for (const auto& name : families())
        EXPECT_TRUE(name == "Sans" || name == "Serif" || name == "Monospace" || name == "System-ui") << name;
}

TEST_F(VstguiFonts, ALaterStartForgetsTheEarlierResourceFolder)
{
    VSTGUI::init(nullptr);
    getPlatformFactory().asLinuxFactory()->setResourcePath(makeResourceFolder());
    VSTGUI::exit();
    // With the system's fonts off, Roboto could only come from the earlier folder, which is still
    // on disk at this point.
    Cairo::FontSystem::setSystemFontsEnabled(false);
    VSTGUI::init(nullptr);
    EXPECT_TRUE(getPlatformFactory().asLinuxFactory()->getResourcePath().empty());
    EXPECT_EQ(families().count("Roboto"), 0u);
}

} // namespace

// Tests of start and stop of the layer and of fonts: counts, family enumeration, the resource folder's fonts.
#include "vstgui/lib/platform/linux/cairo/font_system.h"
#include "vstgui/lib/platform/linux/cairo/text_layout.h"
#include "vstgui/lib/platform/linux/x11/linux_factory.h"
#include "vstgui/vstgui.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace
{

// Collects the names the platform factory enumerates; the callback returns true to go on to the
// next one. The set drops order and duplicates, so results can be compared directly. Each call
// counts as one enumeration in the layer's statistics.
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

// The families drawing's pango font map lists itself.
std::set<std::string> fontMapFamilies()
{
    std::set<std::string> names;
    PangoFontFamily** list = nullptr;
    int count = 0;
    pango_font_map_list_families(Cairo::FontSystem::instance().fontMap(), &list, &count);
    for (int i = 0; i < count; ++i)
        names.insert(pango_font_family_get_name(list[i]));
    // The caller owns the array only; the families in it belong to the font map and must not be
    // freed.
    g_free(list);
    return names;
}

// Whether a font set of the configuration holds a file from the folder.
bool holdsFontFrom(FcConfig* config, FcSetName set, const std::string& folder)
{
    // Fontconfig may return null for a set that holds nothing, which the loop's condition covers.
    // The file name read below belongs to the pattern and is not freed.
    const FcFontSet* fonts = FcConfigGetFonts(config, set);
    for (int i = 0; fonts && i < fonts->nfont; ++i)
    {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(file)).starts_with(folder))
            return true;
    }
    return false;
}

// The font system's state is shared by the process and outlives a single start of the layer, so
// the fixture shuts it down on both sides of each test. Tests choose the system font setting and
// the resource folder themselves, and TearDown undoes both.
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
        // Harmless when the test has already stopped the layer, as a further exit does nothing but
        // count.
        VSTGUI::exit();
        // The setting is global, so a test that turned system fonts off would otherwise hand that
        // on to the next one.
        Cairo::FontSystem::setSystemFontsEnabled(true);
        Cairo::FontSystem::shutdown();
        // With an error code the removal reports failure instead of throwing out of TearDown.
        std::error_code ec;
        if (!folder.empty())
            fs::remove_all(folder, ec);
    }

    /** A resource folder whose Fonts folder holds the Roboto file, as a bundle's would. */
    std::string makeResourceFolder()
    {
        // The process id keeps test programs running side by side apart. Within one process the
        // path is the same on each call, which is why the copy below may overwrite.
        folder = fs::path(::testing::TempDir()) / ("vstgui_fonts_" + std::to_string(::getpid()));
        fs::create_directories(folder / "Fonts");
        fs::copy_file(VSTGUI_TEST_ROBOTO, folder / "Fonts" / "Roboto-Regular.ttf",
                      fs::copy_options::overwrite_existing);
        return folder.string();
    }

    // Empty until makeResourceFolder is called, and then the parent of the Fonts folder; TearDown
    // deletes it.
    fs::path folder;
};

// The counts are statistics and not a reference count: after two inits a single exit already stops
// the layer, clearing the factory and the fonts.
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
    VSTGUI::exit();
    EXPECT_EQ(getPlatformFactoryPointer(), nullptr);
    EXPECT_EQ(kNormalFont, nullptr);
    VSTGUI::exit(); // a second stop does nothing
    EXPECT_EQ(Testing::layerStatistics().exitCalls, 2);
    // The reference form has nothing to return once the layer is stopped, so it throws where the
    // pointer form gives null.
    EXPECT_THROW(getPlatformFactory(), std::logic_error);
}

TEST_F(VstguiFonts, EnumerationStopsWhenTheCallbackSaysSoAndIsCounted)
{
    VSTGUI::init(nullptr);
    int calls = 0;
    // Being stopped by the callback is not a failure, so the answer is still true.
    EXPECT_TRUE(getPlatformFactory().getAllFontFamilies(
        [&](const std::string&)
        {
            ++calls;
            return false;
        }));
    EXPECT_EQ(calls, 1);
    families();
    // One for the stopped enumeration above and one for families().
    EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, 2);
}

TEST_F(VstguiFonts, TheResourceFoldersFontsReachTheEnumerationAndDrawing)
{
    // Without system fonts nothing but the resource folder can supply Roboto.
    Cairo::FontSystem::setSystemFontsEnabled(false);
    VSTGUI::init(nullptr);
    EXPECT_EQ(families().count("Roboto"), 0u);
    const auto* linux = getPlatformFactory().asLinuxFactory();
    ASSERT_NE(linux, nullptr);
    linux->setResourcePath(makeResourceFolder());
    EXPECT_EQ(linux->getResourcePath(), folder.string());
    const auto names = families();
    EXPECT_EQ(names.count("Roboto"), 1u);
    // Names keep the spelling of the font file; a lowered form must not be listed beside it.
    EXPECT_EQ(names.count("roboto"), 0u);
    // Enumeration alone would not show that drawing can use the font, so a text is measured with
    // it as well.
    EXPECT_GT(Cairo::measureStringWidth(CFontDesc("Roboto", 11), "Target CC"), 20.);
}

TEST_F(VstguiFonts, AFolderWithoutFontsAddsNothing)
{
    Cairo::FontSystem::setSystemFontsEnabled(false);
    VSTGUI::init(nullptr);
    const auto* linux = getPlatformFactory().asLinuxFactory();
    // Neither a path that does not exist nor an empty one may fail or add a family.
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
    // Switched off between the two starts, so that a Roboto installed on the system cannot be
    // mistaken for one left from the earlier folder.
    Cairo::FontSystem::setSystemFontsEnabled(false);
    VSTGUI::init(nullptr);
    EXPECT_TRUE(getPlatformFactory().asLinuxFactory()->getResourcePath().empty());
    EXPECT_EQ(families().count("Roboto"), 0u);
}

TEST_F(VstguiFonts, TheEnumerationNamesTheFamiliesOfDrawingsFontMap)
{
    struct Case
    {
        bool systemFonts;
        bool resourceFolder;
    };
    // Both lists must agree with system fonts and a folder together and with each alone. The layer
    // is stopped after each case, so the next one starts under its own setting.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}})
    {
        Cairo::FontSystem::setSystemFontsEnabled(c.systemFonts);
        VSTGUI::init(nullptr);
        if (c.resourceFolder)
            getPlatformFactory().asLinuxFactory()->setResourcePath(makeResourceFolder());
        EXPECT_EQ(families(), fontMapFamilies()) << c.systemFonts << c.resourceFolder;
        VSTGUI::exit();
    }
}

TEST_F(VstguiFonts, TheFontMapIsMadeOnFirstDrawingAndKeptForALaterStart)
{
    Cairo::FontSystem::releaseKeptFonts(); // nothing from earlier tests
    // The counts are compared as differences from here, so what earlier tests added does not
    // matter.
    const auto before = Cairo::FontSystem::statistics();
    VSTGUI::init(nullptr);
    getPlatformFactory().asLinuxFactory()->setResourcePath(makeResourceFolder());
    EXPECT_EQ(families().count("Roboto"), 1u);
    // Listing the families must not cost a font map; the measurement that follows is what makes
    // it.
    EXPECT_EQ(Cairo::FontSystem::statistics().fontMapsMade, before.fontMapsMade);
    EXPECT_GT(Cairo::measureStringWidth(CFontDesc("Roboto", 11), "Target CC"), 20.);
    const auto drawn = Cairo::FontSystem::statistics();
    EXPECT_EQ(drawn.fontMapsMade, before.fontMapsMade + 1);
    // At most one reading, since the system configuration may have been read already.
    EXPECT_LE(drawn.systemConfigurationsRead, before.systemConfigurationsRead + 1);
    const PangoFontMap* map = Cairo::FontSystem::instance().fontMap();

    // As a module reload does: the same folder again reads nothing and makes no font map.
    VSTGUI::exit();
    VSTGUI::init(nullptr);
    getPlatformFactory().asLinuxFactory()->setResourcePath(folder.string());
    EXPECT_EQ(families().count("Roboto"), 1u);
    EXPECT_GT(Cairo::measureStringWidth(CFontDesc("Roboto", 11), "Target CC"), 20.);
    // The same pointer shows that the map itself was kept, not an equal one made again.
    EXPECT_EQ(Cairo::FontSystem::instance().fontMap(), map);
    const auto again = Cairo::FontSystem::statistics();
    EXPECT_EQ(again.fontMapsMade, drawn.fontMapsMade);
    EXPECT_EQ(again.systemConfigurationsRead, drawn.systemConfigurationsRead);
    EXPECT_EQ(again.folderScans, drawn.folderScans);
}

TEST_F(VstguiFonts, TheProcesssOwnConfigurationNeverReceivesTheFoldersFonts)
{
    VSTGUI::init(nullptr);
    getPlatformFactory().asLinuxFactory()->setResourcePath(makeResourceFolder());
    EXPECT_EQ(families().count("Roboto"), 1u);
    // Drawing uses a configuration of its own, so fonts added for it stay out of the one that
    // other code in the process sees.
    FcConfig* drawing = Cairo::FontSystem::instance().config();
    FcConfig* process = FcConfigGetCurrent();
    ASSERT_NE(drawing, nullptr);
    EXPECT_NE(drawing, process);
    EXPECT_TRUE(holdsFontFrom(drawing, FcSetApplication, folder.string()));
    EXPECT_FALSE(holdsFontFrom(process, FcSetApplication, folder.string()));
    // Both sets are checked, as the folder's fonts could have been added as application or as
    // system fonts.
    EXPECT_FALSE(holdsFontFrom(process, FcSetSystem, folder.string()));
}

TEST_F(VstguiFonts, AChangedFolderIsReadAgain)
{
    Cairo::FontSystem::setSystemFontsEnabled(false);
    VSTGUI::init(nullptr);
    const std::string resources = makeResourceFolder();
    // Leaves an empty Fonts folder, so the first start reads a folder that exists but supplies
    // nothing.
    fs::remove(folder / "Fonts" / "Roboto-Regular.ttf");
    getPlatformFactory().asLinuxFactory()->setResourcePath(resources);
    EXPECT_EQ(families().count("Roboto"), 0u);
    VSTGUI::exit();
    // A file added later changes the folder; the next start sees it.
    fs::copy_file(VSTGUI_TEST_ROBOTO, folder / "Fonts" / "Roboto-Regular.ttf");
    // Moves the folder's time on by two seconds, as the removal and the copy can fall within one
    // tick of a coarse file clock and the change would then not show.
    fs::last_write_time(folder / "Fonts", fs::last_write_time(folder / "Fonts") + std::chrono::seconds(2));
    VSTGUI::init(nullptr);
    getPlatformFactory().asLinuxFactory()->setResourcePath(resources);
    EXPECT_EQ(families().count("Roboto"), 1u);
    // The font map has to follow the change too, not only the enumeration.
    EXPECT_EQ(fontMapFamilies().count("Roboto"), 1u);
}

} // namespace

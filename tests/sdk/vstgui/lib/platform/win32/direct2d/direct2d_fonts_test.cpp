// Tests of fonts on Windows: a resource folder's fonts reach the enumeration and text through DirectWrite,
// from a path with spaces and characters beyond ASCII; an unknown family falls back to one that exists.
#include "vstgui/lib/platform/text_measure.h"
#include "vstgui/lib/platform/win32/direct2d/font_registry.h"
#include "vstgui/lib/platform/win32/direct2d/wide_string.h"
#include "vstgui/lib/platform/win32/window/win32_factory.h"
#include "vstgui/vstgui_init.h"

#include "dwrite_system_fonts.h"
#include "scratch_folder.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

using namespace VSTGUI;
using Direct2D::FontRegistry;
using Direct2D::narrow;
using Direct2D::widen;
using kiv::test::ScratchFolder;

namespace
{

/** A bundle's Resources folder in the test's own folder, "Prüf Plug.vst3" as a user's install may be named,
 *  with Roboto in its Fonts folder when asked. Ends in a separator, as the resource search gives it.
 */
std::string makeResources(const ScratchFolder& scratch, const wchar_t* bundle, bool withFonts)
{
    const std::filesystem::path fonts = scratch.path() / bundle / L"Contents" / L"Resources" / L"Fonts";
    std::filesystem::create_directories(fonts);
    if (withFonts)
    {
        EXPECT_TRUE(
            CopyFileW(widen(VSTGUI_TEST_ROBOTO).c_str(), (fonts / L"Roboto-Regular.ttf").c_str(), FALSE))
            << VSTGUI_TEST_ROBOTO;
    }
    return narrow(fonts.parent_path().wstring() + L"\\");
}

bool enumerates(const std::string& family)
{
    bool found = false;
    getPlatformFactory().getAllFontFamilies(
        [&](const std::string& name)
        {
            found = found || name == family;
            return true;
        });
    return found;
}

/** Runs the layer for one test, with or without the system's fonts. */
class LayerRun
{
public:
    explicit LayerRun(bool systemFonts)
    {
        Testing::setSystemFontsEnabled(systemFonts);
        VSTGUI::init(GetModuleHandleW(nullptr));
    }
    ~LayerRun()
    {
        VSTGUI::exit();
        Testing::setSystemFontsEnabled(true);
    }
    const Win32Factory& factory() const { return *getPlatformFactory().asWin32Factory(); }
};

const wchar_t* const kBundle = L"Pr\u00fcf Plug.vst3";

TEST(VstguiWin32Fonts, TheFactoryIsTheWindowsOne)
{
    LayerRun run(true);
    ASSERT_NE(getPlatformFactory().asWin32Factory(), nullptr);
    EXPECT_EQ(getPlatformFactory().asLinuxFactory(), nullptr);
    EXPECT_EQ(run.factory().getInstance(), GetModuleHandleW(nullptr));
}

TEST(VstguiWin32Fonts, AResourceFoldersFontsAreEnumeratedAndChosenForText)
{
    const ScratchFolder scratch;
    const std::string resources = makeResources(scratch, kBundle, true);
    LayerRun run(false);
    EXPECT_FALSE(enumerates("Roboto"));
    run.factory().setResourceBasePath(resources);
    EXPECT_EQ(run.factory().getResourceBasePath(), resources);
    EXPECT_TRUE(enumerates("Roboto"));
    const auto& choice = FontRegistry::instance().choose("Roboto");
    EXPECT_EQ(choice.family, L"Roboto");
    EXPECT_GT(measureTextWidth(CFontDesc("Roboto", 11), "Target CC"), 20.);
}

TEST(VstguiWin32Fonts, AResourceFolderWithoutFontsAddsNone)
{
    const ScratchFolder scratch;
    struct Case
    {
        const char* name;
        std::string path;
    } cases[] = {{"empty Fonts folder", makeResources(scratch, L"No Fonts \u00e9t\u00e9.vst3", false)},
                 {"no such folder", "C:\\Does not exist\\Resources\\"},
                 {"empty path", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LayerRun run(false);
        run.factory().setResourceBasePath(c.path);
        EXPECT_FALSE(enumerates("Roboto"));
    }
}

TEST(VstguiWin32Fonts, AFamilyNobodyHasFallsBackToOneThatExists)
{
    // DirectWrite under Wine draws nothing for an unknown family, so the choice must name a real one.
    for (const bool systemFonts : {true, false})
    {
        SCOPED_TRACE(systemFonts);
        LayerRun run(systemFonts);
        const auto& choice = FontRegistry::instance().choose("No Such Family");
        ASSERT_FALSE(choice.family.empty());
        EXPECT_NE(choice.family, L"No Such Family");
        EXPECT_GT(measureTextWidth(CFontDesc("No Such Family", 11), "Target CC"), 20.);
    }
}

TEST(VstguiWin32Fonts, AStartAfterAStopForgetsTheResourceFolder)
{
    const ScratchFolder scratch;
    {
        LayerRun run(false);
        run.factory().setResourceBasePath(makeResources(scratch, kBundle, true));
        EXPECT_TRUE(enumerates("Roboto"));
    }
    LayerRun again(false);
    EXPECT_FALSE(enumerates("Roboto"));
    EXPECT_TRUE(again.factory().getResourceBasePath().empty());
}

// With the host's fonts hidden (Wine's system fonts are the Linux host's), Roboto can only come from the
// bundle even while the system's fonts are in use.
TEST(VstguiWin32FontsHiddenHost, RobotoComesFromTheBundleWithTheSystemsFonts)
{
    if (kiv::test::systemHasFontFamily(L"Roboto"))
        GTEST_SKIP() << "the system has Roboto; ctest runs this with the host's fonts hidden";
    const ScratchFolder scratch;
    LayerRun run(true);
    EXPECT_FALSE(enumerates("Roboto"));
    const CCoord fallbackWidth = measureTextWidth(CFontDesc("Roboto", 11), "Target CC");
    run.factory().setResourceBasePath(makeResources(scratch, kBundle, true));
    EXPECT_TRUE(enumerates("Roboto"));
    EXPECT_EQ(FontRegistry::instance().choose("Roboto").family, L"Roboto");
    EXPECT_NE(measureTextWidth(CFontDesc("Roboto", 11), "Target CC"), fallbackWidth);
}

} // namespace

// Toolkit start and stop, the resource folder search, the UI font family and the frame style.
#include "framework/gui/theme.h"
#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/cairo/font_system.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/vstgui_init.h"
#include "vstgui/x11/linux_factory.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace
{

using namespace VSTGUI;
using kiv::gui::VectorViewBase;
namespace fs = std::filesystem;

// Every test starts and ends with the toolkit stopped and the system's fonts in use.
class Toolkit : public testing::Test
{
protected:
    void SetUp() override
    {
        VectorViewBase::shutdownToolkit();
        Cairo::FontSystem::setSystemFontsEnabled(true);
        Testing::resetLayerStatistics();
    }
    void TearDown() override
    {
        VectorViewBase::shutdownToolkit();
        VSTGUI::exit();
        Cairo::FontSystem::setSystemFontsEnabled(true);
        for (const auto& dir : made)
            fs::remove_all(dir);
    }

    fs::path tempDir()
    {
        char pattern[] = "/tmp/gui_toolkit_XXXXXX";
        const char* dir = mkdtemp(pattern);
        EXPECT_NE(dir, nullptr);
        made.emplace_back(dir);
        return made.back();
    }

    void startWith(const std::string& resourcePath)
    {
        VectorViewBase::initialiseToolkitWithResources(nullptr, resourcePath);
    }

    std::vector<fs::path> made;
};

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
    VectorViewBase::shutdownToolkit();
    EXPECT_EQ(Testing::layerStatistics().exitCalls, 0);
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
}

TEST_F(Toolkit, AStopStopsTheLayerAndReturnsToTheFallbackFamily)
{
    VectorViewBase::initialiseToolkit(nullptr);
    ASSERT_EQ(VectorViewBase::uiFontName(), "Roboto")
        << "the system's Roboto (fonts-roboto-unhinted) is missing";
    VectorViewBase::shutdownToolkit();
    EXPECT_EQ(Testing::layerStatistics().exitCalls, 1);
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
    EXPECT_FALSE(VectorViewBase::isToolkitInitialised());
    EXPECT_EQ(getPlatformFactoryPointer(), nullptr);
    // A later start chooses anew.
    VectorViewBase::initialiseToolkit(nullptr);
    EXPECT_EQ(Testing::layerStatistics().initCalls, 2);
    EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, 2);
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto");
}

TEST_F(Toolkit, FontsMadeBeforeAnyStartNameTheFallbackFamily)
{
    const auto font = VectorViewBase::uiFont(11);
    EXPECT_EQ(font->getName(), "Segoe UI");
    EXPECT_EQ(font->getSize(), 11.0);
    EXPECT_EQ(font->getStyle(), CFontDesc::kNormalFace);
    EXPECT_EQ(font->getNbReference(), 1);
    EXPECT_EQ(VectorViewBase::uiFontBold(13)->getStyle(), CFontDesc::kBoldFace);
    EXPECT_EQ(VectorViewBase::monoFont(9)->getName(), "Consolas");
    EXPECT_NE(VectorViewBase::uiFont(11).get(), font.get());
}

TEST_F(Toolkit, WithoutAnyRobotoTheFamilyFallsBack)
{
    Cairo::FontSystem::setSystemFontsEnabled(false);
    startWith(tempDir().string() + "/");
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
    EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, 1);
}

const fs::path kRobotoDir = "/usr/share/fonts/truetype/roboto/unhinted";

TEST_F(Toolkit, RobotoCondensedAloneDoesNotCount)
{
    const fs::path resources = tempDir() / "Resources";
    fs::create_directories(resources / "Fonts");
    fs::copy_file(kRobotoDir / "RobotoCondensed-Regular.ttf",
                  resources / "Fonts" / "RobotoCondensed-Regular.ttf");
    Cairo::FontSystem::setSystemFontsEnabled(false);
    startWith(resources.string() + "/");
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
}

TEST_F(Toolkit, RobotoComesFromTheResourceFoldersFontsWithoutASystemCopy)
{
    const fs::path resources = tempDir() / "B" / "Contents" / "Resources";
    fs::create_directories(resources / "Fonts");
    fs::copy_file(kRobotoDir / "RobotoTTF" / "Roboto-Regular.ttf",
                  resources / "Fonts" / "Roboto-Regular.ttf");
    Cairo::FontSystem::setSystemFontsEnabled(false);
    startWith(resources.string() + "/");
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto");
    ASSERT_NE(getPlatformFactory().asLinuxFactory(), nullptr);
    EXPECT_EQ(getPlatformFactory().asLinuxFactory()->getResourcePath(), resources.string() + "/");
}

// Answers a fixed list of families and checks that the enumeration is never cut short.
class ListedFamilies : public IPlatformFactory
{
public:
    explicit ListedFamilies(std::vector<std::string> names) : names(std::move(names)) {}
    bool getAllFontFamilies(const FontFamilyCallback& callback) const noexcept override
    {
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
    mutable size_t asked{0};
};

struct FamilyCase
{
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
    EXPECT_EQ(factory.asked, factory.names.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyChoice,
    testing::Values(FamilyCase{"none", {}, "Segoe UI"}, FamilyCase{"lowerCase", {"roboto"}, "Segoe UI"},
                    FamilyCase{"nearNames", {"Roboto Condensed", "ROBOTO", "Roboto "}, "Segoe UI"},
                    FamilyCase{"amongOthers", {"DejaVu Sans", "Roboto", "Zapf"}, "Roboto"},
                    FamilyCase{"twice", {"Roboto", "Roboto"}, "Roboto"}),
    [](const testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

class ResourceSearch : public Toolkit
{
};

TEST_F(ResourceSearch, TakesTheBundlesResourcesWhenTheyHoldFonts)
{
    const fs::path root = tempDir();
    fs::create_directories(root / "B" / "Contents" / "x86_64-linux");
    fs::create_directories(root / "B" / "Contents" / "Resources" / "Fonts");
    const std::string module = (root / "B" / "Contents" / "x86_64-linux" / "m.so").string();
    EXPECT_EQ(VectorViewBase::resourcePathForModuleFile(module),
              (root / "B" / "Contents").string() + "/x86_64-linux/../Resources/");
}

TEST_F(ResourceSearch, AnyEntryNamedFontsCounts)
{
    const fs::path root = tempDir();
    fs::create_directories(root / "Contents" / "x86_64-linux");
    fs::create_directories(root / "Contents" / "Resources");
    std::ofstream(root / "Contents" / "Resources" / "Fonts") << "not a folder";
    const std::string module = (root / "Contents" / "x86_64-linux" / "m.so").string();
    EXPECT_EQ(VectorViewBase::resourcePathForModuleFile(module),
              (root / "Contents").string() + "/x86_64-linux/../Resources/");
}

TEST_F(ResourceSearch, OtherwiseTakesTheResourcesBesideTheModuleUntested)
{
    const fs::path root = tempDir();
    fs::create_directories(root / "B" / "Contents" / "x86_64-linux");
    fs::create_directories(root / "B" / "Contents" / "Resources"); // no Fonts in it
    const std::string module = (root / "B" / "Contents" / "x86_64-linux" / "m.so").string();
    EXPECT_EQ(VectorViewBase::resourcePathForModuleFile(module),
              (root / "B" / "Contents").string() + "/x86_64-linux/Resources/");
}

TEST_F(ResourceSearch, AModuleWithoutAFolderOrAPathGivesRelativeOrEmptyResults)
{
    EXPECT_EQ(VectorViewBase::resourcePathForModuleFile(""), "");
    EXPECT_EQ(VectorViewBase::resourcePathForModuleFile("m.so"), "Resources/");
}

// The probe module lives in a bundle layout whose Resources/Fonts carries Roboto.
TEST(BundleModule, FindsItsResourcesAndTheirRobotoWithoutSystemFonts)
{
    void* module = dlopen(KIV_GUI_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using Text = const char* (*)(void*);
    using Start = const char* (*)(int, void*);
    using Stop = void (*)();
    auto path = reinterpret_cast<Text>(dlsym(module, "kivGuiProbeResourcePath"));
    auto start = reinterpret_cast<Start>(dlsym(module, "kivGuiProbeStart"));
    auto stop = reinterpret_cast<Stop>(dlsym(module, "kivGuiProbeStop"));
    ASSERT_TRUE(path && start && stop);

    const fs::path moduleDir = fs::path(KIV_GUI_PROBE_MODULE).parent_path();
    EXPECT_EQ(std::string(path(module)), moduleDir.string() + "/../Resources/");
    EXPECT_STREQ(start(0, module), "Roboto");
    stop();
    dlclose(module);
}

TEST_F(Toolkit, FrameStyleSetsBackgroundAndTurnsOffFocusDrawingAndTooltips)
{
    VectorViewBase::applyFrameStyle(nullptr);
    auto* frame = new CFrame(CRect(0, 0, 540, 194), nullptr);
    frame->enableTooltips(true, 20);
    VectorViewBase::applyFrameStyle(frame);
    EXPECT_EQ(frame->getBackgroundColor(), kiv::gui::theme::frameBackground);
    EXPECT_FALSE(frame->focusDrawingEnabled());
    EXPECT_FALSE(frame->tooltipsEnabled());
    EXPECT_EQ(frame->getTooltipDelay(), 1000u);
    frame->close();
}

} // namespace

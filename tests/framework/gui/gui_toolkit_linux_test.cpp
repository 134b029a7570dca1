// Toolkit tests on Linux: the system's Roboto, the resource folder's fonts through fontconfig, the resource
// search beside the module's file, and a probe module in a bundle layout.
#include "gui_toolkit_fixture.h"
#include "vstgui/lib/platform/linux/x11/linux_factory.h"
#include "vstgui/lib/platform/platform_factory.h"

#include <dlfcn.h>

#include <fstream>

namespace
{

using namespace kiv::gui::test;
using kiv::gui::VectorViewBase;

// Checks which font family the toolkit picks on Linux, where it looks for its resources, and that
// both work from inside a loaded module. The fixture stops the toolkit and resets the layer's
// counters before each of its tests, so starts and stops are counted from zero. The search tests
// only build folders and compare the returned text, without starting the toolkit. The last test
// uses no fixture and drives the probe module through its exported functions: path, start, then
// stop.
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
    // The second start lists the fonts again, so the family is not remembered across a stop.
    EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, 2);
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto");
}

// Tests that copy from here need the system's Roboto files installed; copy_file throws when one is
// missing, which fails the test.
const fs::path kRobotoDir = "/usr/share/fonts/truetype/roboto/unhinted";

TEST_F(Toolkit, RobotoCondensedAloneDoesNotCount)
{
    const fs::path resources = tempDir() / "Resources";
    fs::create_directories(resources / "Fonts");
    // Guards against matching by prefix: a family that merely begins with "Roboto" must leave the
    // fallback in use.
    fs::copy_file(kRobotoDir / "RobotoCondensed-Regular.ttf",
                  resources / "Fonts" / "RobotoCondensed-Regular.ttf");
    // Has to come before the start, which is when the family is chosen; otherwise a system Roboto
    // could be picked.
    Testing::setSystemFontsEnabled(false);
    startWith(resources.string() + "/");
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
}

TEST_F(Toolkit, RobotoComesFromTheResourceFoldersFontsWithoutASystemCopy)
{
    const fs::path resources = tempDir() / "B" / "Contents" / "Resources";
    fs::create_directories(resources / "Fonts");
    fs::copy_file(kRobotoDir / "RobotoTTF" / "Roboto-Regular.ttf",
                  resources / "Fonts" / "Roboto-Regular.ttf");
    Testing::setSystemFontsEnabled(false);
    startWith(resources.string() + "/");
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto");
    // Fatal, because the next line dereferences this pointer.
    ASSERT_NE(getPlatformFactory().asLinuxFactory(), nullptr);
    EXPECT_EQ(getPlatformFactory().asLinuxFactory()->getResourcePath(), resources.string() + "/");
}

// Adds nothing to the fixture; it gives the search tests a suite name of their own.
class ResourceSearch : public Toolkit
{
};

TEST_F(ResourceSearch, TakesTheBundlesResourcesWhenTheyHoldFonts)
{
    const fs::path root = tempDir();
    fs::create_directories(root / "B" / "Contents" / "x86_64-linux");
    fs::create_directories(root / "B" / "Contents" / "Resources" / "Fonts");
    // The module file is never created: the search needs only its path and the folders around it.
    const std::string module = (root / "B" / "Contents" / "x86_64-linux" / "m.so").string();
    // The result keeps the "/../" as written, so the comparison is on text and a normalized path
    // would fail it.
    EXPECT_EQ(VectorViewBase::resourcePathForModuleFile(module),
              (root / "B" / "Contents").string() + "/x86_64-linux/../Resources/");
}

TEST_F(ResourceSearch, AnyEntryNamedFontsCounts)
{
    const fs::path root = tempDir();
    fs::create_directories(root / "Contents" / "x86_64-linux");
    fs::create_directories(root / "Contents" / "Resources");
    // The temporary stream creates a plain file and closes it at the end of the statement. Its
    // name alone makes the folder count.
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
    // This folder does not exist; the fallback is returned without a look at the disk.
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
    // RTLD_NOW makes an unresolved symbol fail here, where dlerror can name it, and not in a later
    // call.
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
    // Copied into a string at once, because the probe keeps its answer in one static text that the
    // next start overwrites.
    EXPECT_EQ(std::string(path(module)), moduleDir.string() + "/../Resources/");
    // The 0 turns the system's fonts off, so Roboto can only come from the bundle.
    EXPECT_STREQ(start(0, module), "Roboto");
    // Must run before dlclose, which may unmap the code it calls.
    stop();
    dlclose(module);
}

} // namespace

// The toolkit inside a module in a bundle: loaded as a host loads it, it finds the bundle's Resources and
// draws with their Roboto, the system's fonts hidden.
#include "host/module_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

namespace fs = std::filesystem;

TEST(BundleModule, FindsItsResourcesAndTheirRobotoWithoutSystemFonts)
{
    kiv::host::ModuleLibrary module(KIV_GUI_PROBE_MODULE);
    ASSERT_TRUE(module.ok()) << module.error();
    using Text = const char* (*)(void*);
    using Start = const char* (*)(int, void*);
    using Stop = void (*)();
    auto path = reinterpret_cast<Text>(module.symbol("kivGuiProbeResourcePath"));
    auto start = reinterpret_cast<Start>(module.symbol("kivGuiProbeStart"));
    auto stop = reinterpret_cast<Stop>(module.symbol("kivGuiProbeStop"));
    ASSERT_TRUE(path && start && stop);

    // <bundle>/Contents/<architecture>/<module> finds <bundle>/Contents/Resources/, written the system's way
    // (under Wine as a Windows path), with the font the build copied there.
    const std::string found = path(module.handle());
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(found.back() == '/' || found.back() == fs::path::preferred_separator) << found;
    EXPECT_EQ(fs::path(found).parent_path().filename(), "Resources") << found;
    EXPECT_EQ(fs::path(found).parent_path().parent_path().filename(), "..") << found;
    EXPECT_TRUE(fs::is_regular_file(fs::path(found) / "Fonts" / "Roboto-Regular.ttf")) << found;

    EXPECT_STREQ(start(0, module.handle()), "Roboto");
    stop();
}

} // namespace

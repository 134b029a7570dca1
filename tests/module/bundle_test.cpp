// The built bundle's layout: the module where hosts look for it, the fonts, and a moduleinfo.json true to the
// factory.
#include "hosting/plugin_module.h"
#include "module_under_test.h"
#include "moduleinfo/module_description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

using kiv::host::ModuleLibrary;

// <bundle>.vst3/Contents/<architecture>/<name><suffix>: x86_64-linux/ or aarch64-linux/qeb_cc_lissor.so on
// Linux, x86_64-win/qeb_cc_lissor.vst3 on Windows.
const fs::path kModule = kiv::test::moduleUnderTest();
const fs::path kContents = kModule.parent_path().parent_path();
const fs::path kBundle = kContents.parent_path();

TEST(BundleTest, ModuleSitsInTheBundlesArchitectureFolder)
{
    EXPECT_EQ(kBundle.filename(), "qeb_cc_lissor.vst3");
    EXPECT_EQ(kModule.parent_path().filename(), ModuleLibrary::kArchitectureFolder);
    EXPECT_EQ(kModule.filename(), std::string("qeb_cc_lissor") + ModuleLibrary::kLibrarySuffix);
    // A host given the bundle folder finds the same module.
    EXPECT_EQ(fs::path(kiv::host::PluginModule::resolveLibrary(kBundle.string())), kModule);
}

TEST(BundleTest, ResourcesCarryTheRobotoFaces)
{
    for (const char* face : {"Roboto-Regular.ttf", "Roboto-Bold.ttf", "Roboto-Medium.ttf"})
    {
        SCOPED_TRACE(face);
        const fs::path font = kContents / "Resources" / "Fonts" / face;
        ASSERT_TRUE(fs::is_regular_file(font));
        EXPECT_GT(fs::file_size(font), 10000u);
    }
}

// The licences travel with every copy: ours, and the Apache License beside the Roboto faces it covers.
TEST(BundleTest, ResourcesCarryTheLicences)
{
    struct Licence
    {
        const char* file;
        const char* says;
    };
    for (const Licence& licence : {Licence{"LICENSE.txt", "GNU GENERAL PUBLIC LICENSE"},
                                   Licence{"Roboto-LICENSE.txt", "Roboto fonts in the Fonts folder"},
                                   Licence{"Roboto-LICENSE.txt", "Apache License"}})
    {
        SCOPED_TRACE(licence.file);
        std::ifstream file(kContents / "Resources" / licence.file);
        ASSERT_TRUE(file.good());
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find(licence.says), std::string::npos) << licence.says;
        EXPECT_GT(text.size(), 10000u);
    }
}

// What a user's copy holds and nothing more: a module per system, the resources, the licences; no debug
// files, no files an earlier version left.
TEST(BundleTest, HoldsOnlyModulesResourcesAndLicences)
{
    const std::set<std::string> resources{"Resources/moduleinfo.json", "Resources/LICENSE.txt",
                                          "Resources/Roboto-LICENSE.txt"};
    const std::set<std::string> modules{"x86_64-linux/qeb_cc_lissor.so", "aarch64-linux/qeb_cc_lissor.so",
                                        "x86_64-win/qeb_cc_lissor.vst3"};
    for (const auto& entry : fs::recursive_directory_iterator(kBundle))
    {
        if (entry.is_directory())
            continue;
        const std::string path = entry.path().lexically_relative(kContents).generic_string();
        SCOPED_TRACE(path);
        const bool font = path.starts_with("Resources/Fonts/Roboto-") && path.ends_with(".ttf");
        EXPECT_TRUE(font || resources.contains(path) || modules.contains(path));
    }
}

TEST(BundleTest, ModuleInfoSaysWhatTheFactorySays)
{
    std::ifstream file(kContents / "Resources" / "moduleinfo.json");
    ASSERT_TRUE(file.good());
    const nlohmann::ordered_json stored = nlohmann::ordered_json::parse(file);

    kiv::host::PluginModule module(kBundle.string());
    ASSERT_TRUE(module.ok()) << module.error();
    EXPECT_EQ(stored, kiv::tools::describeModule(*module.factory(), "qeb_cc_lissor", "0.9.3"));

    EXPECT_EQ(stored["Name"], "qeb_cc_lissor");
    EXPECT_EQ(stored["Version"], "0.9.3");
    EXPECT_EQ(stored["Factory Info"]["Vendor"], "qeb");
    EXPECT_EQ(stored["Factory Info"]["Flags"]["Unicode"], true);
    EXPECT_TRUE(stored["Compatibility"].is_array());
    ASSERT_EQ(stored["Classes"].size(), 2u);
    const auto& processor = stored["Classes"][0];
    EXPECT_EQ(processor["CID"], "64BAB3378CDA40D48E63CCBA858720EB");
    EXPECT_EQ(processor["Category"], "Audio Module Class");
    EXPECT_EQ(processor["Name"], "qeb CC Lissor");
    EXPECT_EQ(processor["Vendor"], "qeb"); // the factory's vendor applies to a class without its own
    EXPECT_EQ(processor["Sub Categories"], nlohmann::ordered_json::array({"Fx"}));
    EXPECT_EQ(processor["Class Flags"], 1);
    EXPECT_EQ(processor["Cardinality"], 2147483647);
    EXPECT_EQ(processor["SDKVersion"], "VST 3.8.1");
    const auto& controller = stored["Classes"][1];
    EXPECT_EQ(controller["CID"], "C99A0C1DD4A24B469E0BBBB2A47DCCB1");
    EXPECT_EQ(controller["Category"], "Component Controller Class");
    EXPECT_EQ(controller["Name"], "qeb CC Lissor Controller");
    EXPECT_TRUE(controller["Sub Categories"].empty());
    EXPECT_TRUE(controller["Snapshots"].is_array());
}

} // namespace

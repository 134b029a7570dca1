// Loading modules: bundles and plain files, broken modules reported, exit on unload.
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "hosting/utf8_path.h"

#include "scratch_folder.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kiv::host
{
namespace
{

namespace fs = std::filesystem;
using kiv::test::ScratchFolder;

// The library path a bundle folder holds: Contents/<architecture>/<name><suffix>.
fs::path libraryInBundle(const fs::path& bundle, const std::string& name)
{
    // The suffix is joined to the name as text first, because a further / would make it a folder
    // level of its own. For the bundle fake.vst3 and the name "fake" the file is "fake" plus the
    // suffix, two folders down.
    return bundle / "Contents" / ModuleLibrary::kArchitectureFolder / (name + ModuleLibrary::kLibrarySuffix);
}

// A bundle folder around a built module, removed afterwards.
class Bundle
{
public:
    // The root is built from the scratch folder's path, so scratch has to stay declared before
    // root: members are initialized in the order of their declaration.
    Bundle(const std::string& name, const std::string& library) : root(scratch.path() / (name + ".vst3"))
    {
        const fs::path file = libraryInBundle(root, name);
        // copy_file creates no folders, so the two levels above the library have to exist first.
        fs::create_directories(file.parent_path());
        fs::copy_file(library, file, fs::copy_options::overwrite_existing);
    }
    std::string path() const { return utf8Text(root); }

private:
    ScratchFolder scratch;
    fs::path root;
};

// F is the exact function pointer type of the export. The cast hides a mismatch from the compiler,
// so each call has to agree with the fake module's own signature.
template <typename F> F exported(const PluginModule& module, const char* name)
{
    return reinterpret_cast<F>(module.symbol(name));
}

TEST(HostPluginModule, ResolvesBundlesToTheirLibrary)
{
    Bundle bundle("resolve", KIV_FAKE_MODULE);
    const fs::path expected = libraryInBundle(bundle.path(), "resolve");
    EXPECT_EQ(expected, fs::path(PluginModule::resolveLibrary(bundle.path())));
    // A trailing slash has to lead to the same library, although the path's last component is then
    // empty.
    EXPECT_EQ(expected, fs::path(PluginModule::resolveLibrary(bundle.path() + "/")));
    EXPECT_EQ("/x/y.so", PluginModule::resolveLibrary("/x/y.so"));
    EXPECT_EQ("/x/none.vst3", PluginModule::resolveLibrary("/x/none.vst3")); // no bundle folder there
}

TEST(HostPluginModule, LoadsABundleEntersAndExits)
{
    Bundle bundle("fake", KIV_FAKE_MODULE);
    int exits = 0;
    // Starts at a value no count can have, so the 1 at the end proves that the module wrote it.
    int releases = -1;
    {
        PluginModule module(bundle.path());
        ASSERT_TRUE(module.ok()) << module.error();
        EXPECT_EQ(1, exported<int (*)()>(module, "kivFakeModuleEntries")());
        exported<void (*)(int*, int*)>(module, "kivFakeModuleWatchExit")(&exits, &releases);

        PluginInstance instance(module.factory());
        EXPECT_TRUE(instance.ok()) << instance.error();
        EXPECT_EQ(0, exits);
    }
    EXPECT_EQ(1, exits);
    EXPECT_EQ(1, releases); // the factory reference went back before the exit
}

TEST(HostPluginModule, BrokenModulesAreReported)
{
    ScratchFolder scratch;
    const fs::path text = scratch.path() / "text.vst3";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load is tried.
    std::ofstream(text) << "no library";
    // One case for each step a load can fail at: no file, an entry that refuses, no factory, and a
    // file the system's loader rejects.
    struct Case
    {
        std::string path;
        std::string says;
    } cases[] = {
        {"/nonexistent/none.vst3", "no module file"},
        {KIV_REFUSING_MODULE, std::string(ModuleLibrary::kEntryName) + " failed"},
        {KIV_FACTORYLESS_MODULE, "GetPluginFactory"},
        {utf8Text(text), "cannot load"},
    };
    for (const auto& c : cases)
    {
        PluginModule module(c.path);
        EXPECT_FALSE(module.ok()) << c.path;
        EXPECT_EQ(nullptr, module.factory());
        EXPECT_NE(std::string::npos, module.error().find(c.says)) << c.path << ": " << module.error();
    }
}

} // namespace
} // namespace kiv::host

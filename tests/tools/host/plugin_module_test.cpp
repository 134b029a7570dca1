// Loading modules: bundles and plain files, broken modules reported, exit on unload.
#include "host/plugin_instance.h"
#include "host/plugin_module.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <unistd.h>

namespace kiv::host
{
namespace
{

namespace fs = std::filesystem;

// A bundle folder around a built module, removed afterwards.
class Bundle
{
public:
    // The library is copied under the bundle's own name because the loader looks for
    // Contents/x86_64-linux/<name>.so inside it. The process id in the base folder keeps test
    // programs running at once apart. Since root's initialiser reads base, base must stay declared
    // first.
    Bundle(const std::string& name, const std::string& library)
        : base(fs::temp_directory_path() / ("kiv_host_" + std::to_string(getpid()))),
          root(base / (name + ".vst3"))
    {
        const fs::path folder = root / "Contents" / "x86_64-linux";
        fs::create_directories(folder);
        // Overwriting lets a copy left under a reused process id be replaced instead of making the
        // constructor throw.
        fs::copy_file(library, folder / (name + ".so"), fs::copy_options::overwrite_existing);
    }
    ~Bundle()
    {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    std::string path() const { return root.string(); }

private:
    fs::path base;
    fs::path root;
};

// F must be the exact pointer type of the exported function, as the cast checks nothing.
template <typename F> F exported(const PluginModule& module, const char* name)
{
    return reinterpret_cast<F>(dlsym(module.handle(), name));
}

TEST(HostPluginModule, ResolvesBundlesToTheirSharedObject)
{
    Bundle bundle("resolve", KIV_FAKE_MODULE);
    EXPECT_EQ(bundle.path() + "/Contents/x86_64-linux/resolve.so",
              PluginModule::resolveLibrary(bundle.path()));
    // With a trailing slash the path's last component is empty, so the name has to be taken from
    // the one before it.
    EXPECT_EQ(bundle.path() + "/Contents/x86_64-linux/resolve.so",
              PluginModule::resolveLibrary(bundle.path() + "/"));
    EXPECT_EQ("/x/y.so", PluginModule::resolveLibrary("/x/y.so"));
}

TEST(HostPluginModule, LoadsABundleEntersAndExits)
{
    Bundle bundle("fake", KIV_FAKE_MODULE);
    int exits = 0;
    // No release count can be -1, so the value shows whether ModuleExit wrote here at all.
    int releases = -1;
    {
        PluginModule module(bundle.path());
        ASSERT_TRUE(module.ok()) << module.error();
        EXPECT_EQ(1, exported<int (*)()>(module, "kivFakeModuleEntries")());
        exported<void (*)(int*, int*)>(module, "kivFakeModuleWatchExit")(&exits, &releases);

        // Declared after the module, the instance is destroyed first, while the module's code is
        // still loaded. The counters live outside this block because ModuleExit writes to them as
        // it ends.
        PluginInstance instance(module.factory());
        EXPECT_TRUE(instance.ok()) << instance.error();
        EXPECT_EQ(0, exits);
    }
    EXPECT_EQ(1, exits);
    EXPECT_EQ(1, releases); // the factory reference went back before ModuleExit
}

TEST(HostPluginModule, BrokenModulesAreReported)
{
    // The cases stop at different stages: no file, a refused entry, a missing factory function,
    // and a text file that exists but is no shared object.
    struct Case
    {
        std::string path;
        std::string says;
    } cases[] = {
        {"/nonexistent/none.vst3", "no module file"},
        {KIV_REFUSING_MODULE, "ModuleEntry failed"},
        {KIV_FACTORYLESS_MODULE, "GetPluginFactory"},
        {"/etc/hostname", "cannot load"},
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

// Loading a VST 3 module the way a Linux host does.
#include "host/plugin_module.h"

#include <dlfcn.h>

#include <filesystem>

namespace kiv::host
{

namespace
{
using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();
using GetFactoryFunction = Steinberg::IPluginFactory* (*)();

// Gives null when the library has no such export; callers test the pointer before calling it.
template <typename F> F symbol(void* handle, const char* name)
{
    return reinterpret_cast<F>(dlsym(handle, name));
}
} // namespace

std::string PluginModule::resolveLibrary(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string trimmed = path;
    // With a trailing slash the path's last component would be empty and have no extension.
    // "/x/Foo.vst3/" is trimmed and becomes "/x/Foo.vst3/Contents/x86_64-linux/Foo.so"; a lone "/"
    // stays.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const fs::path bundle(trimmed);
    if (bundle.extension() == ".vst3" && fs::is_directory(bundle, ec))
        return (bundle / "Contents" / "x86_64-linux" / bundle.stem()).string() + ".so";
    return path;
}

PluginModule::PluginModule(const std::string& path)
{
    try
    {
        library = resolveLibrary(path);
        std::error_code ec;
        // Tested before dlopen, which would search the system's library folders for a name without
        // a slash.
        if (!std::filesystem::exists(library, ec))
        {
            message = "no module file at " + library;
            return;
        }
        libraryHandle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (libraryHandle == nullptr)
        {
            const char* why = dlerror();
            message = "cannot load " + library + ": " + (why ? why : "unknown error");
            return;
        }
        // All three exports are looked up before any is called, so a module that lacks one is
        // closed without having been entered.
        auto entry = symbol<ModuleEntryFunction>(libraryHandle, "ModuleEntry");
        auto exit = symbol<ModuleExitFunction>(libraryHandle, "ModuleExit");
        auto getFactory = symbol<GetFactoryFunction>(libraryHandle, "GetPluginFactory");
        if (entry == nullptr || exit == nullptr || getFactory == nullptr)
        {
            message = std::string("module lacks the export ") + (entry == nullptr  ? "ModuleEntry"
                                                                 : exit == nullptr ? "ModuleExit"
                                                                                   : "GetPluginFactory");
            unload();
            return;
        }
        if (!entry(libraryHandle))
        {
            message = "ModuleEntry failed";
            unload();
            return;
        }
        // Set before the factory is asked for, so that a null factory still leads unload to call
        // ModuleExit. After a failed ModuleEntry it stays false and the library is only closed.
        entered = true;
        pluginFactory = getFactory();
        if (pluginFactory == nullptr)
        {
            message = "GetPluginFactory returned no factory";
            unload();
        }
    }
    catch (const std::exception& e)
    {
        message = std::string("loading failed: ") + e.what();
        unload();
    }
}

PluginModule::~PluginModule()
{
    unload();
}

// The order matters: the factory's code and ModuleExit live inside the library, so both are
// finished with before dlclose. Each step clears its own field, which makes the destructor's call
// after a failed load do nothing twice.
void PluginModule::unload()
{
    if (pluginFactory)
    {
        pluginFactory->release();
        pluginFactory = nullptr;
    }
    if (entered)
    {
        if (auto exit = symbol<ModuleExitFunction>(libraryHandle, "ModuleExit"))
            exit();
        entered = false;
    }
    if (libraryHandle)
    {
        dlclose(libraryHandle);
        libraryHandle = nullptr;
    }
}

} // namespace kiv::host

// Loading a VST 3 module the way a host does, over this system's ModuleLibrary.
#include "hosting/plugin_module.h"

#include "hosting/utf8_path.h"

#include <filesystem>

namespace kiv::host
{

// Finds the library file behind a path, loads it and keeps it loaded while the factory is in use.
// The constructor checks that the file and its three exports are there, enters the module and asks
// for the factory; a failing step leaves a message and undoes the earlier ones. unload serves both
// that case and the destructor, and entered tells it whether the exit call is due.
std::string PluginModule::resolveLibrary(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path bundle = utf8Path(path);
    if (!bundle.has_filename()) // a trailing separator
        bundle = bundle.parent_path();
    if (bundle.extension() == ".vst3" && fs::is_directory(bundle, ec))
    {
        // "Gain.vst3" has the stem "Gain", so the library is "Gain" plus this system's suffix, in
        // the folder for its architecture.
        fs::path file = bundle.stem();
        file += ModuleLibrary::kLibrarySuffix;
        return utf8Text(bundle / "Contents" / ModuleLibrary::kArchitectureFolder / file);
    }
    return path;
}

PluginModule::PluginModule(const std::string& path)
{
    try
    {
        library = resolveLibrary(path);
        std::error_code ec;
        if (!std::filesystem::exists(utf8Path(library), ec))
        {
            message = "no module file at " + library;
            return;
        }
        loaded = std::make_unique<ModuleLibrary>(library);
        if (!loaded->ok())
        {
            message = loaded->error();
            loaded.reset();
            return;
        }
        using GetFactoryFunction = Steinberg::IPluginFactory* (*)();
        auto getFactory = reinterpret_cast<GetFactoryFunction>(loaded->symbol("GetPluginFactory"));
        // Looked up before the entry is called, so that no module is entered that could not be
        // left again.
        for (const char* name : {ModuleLibrary::kEntryName, ModuleLibrary::kExitName, "GetPluginFactory"})
        {
            if (loaded->symbol(name) == nullptr)
            {
                message = std::string("module lacks the export ") + name;
                unload();
                return;
            }
        }
        if (!loaded->enter())
        {
            message = std::string(ModuleLibrary::kEntryName) + " failed";
            unload();
            return;
        }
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

void PluginModule::unload()
{
    if (pluginFactory)
    {
        // The factory's code lies in the library, so its reference goes first, then the exit call,
        // then the library.
        pluginFactory->release();
        pluginFactory = nullptr;
    }
    if (entered)
    {
        loaded->exit();
        entered = false;
    }
    loaded.reset();
}

} // namespace kiv::host

// Loading a VST 3 module (a .vst3 bundle or its library file) the way a host of this system does.
#pragma once

#include "hosting/module_library.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <memory>
#include <string>

namespace kiv::host
{

// Loads the library, calls its entry (ModuleEntry(handle) on Linux, InitDll() on Windows) and
// GetPluginFactory(); on destruction the factory reference is released, the exit called (ModuleExit(),
// ExitDll()) and the library unloaded. Failures leave ok() false and a readable error(); nothing crashes.
class PluginModule
{
public:
    // A bundle folder "<name>.vst3" (its library in Contents/<architecture>/ is loaded) or a library path,
    // as UTF-8.
    explicit PluginModule(const std::string& path);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    bool ok() const { return pluginFactory != nullptr; }
    const std::string& error() const { return message; }
    Steinberg::IPluginFactory* factory() const { return pluginFactory; }
    // The library file that was (or would have been) loaded.
    const std::string& libraryPath() const { return library; }
    // An export of the loaded library, or null.
    void* symbol(const char* name) const { return loaded ? loaded->symbol(name) : nullptr; }

    // The library inside a bundle folder, or the path itself when it is no bundle.
    static std::string resolveLibrary(const std::string& path);

private:
    void unload();

    std::string library;
    std::string message;
    std::unique_ptr<ModuleLibrary> loaded;
    bool entered = false;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
};

} // namespace kiv::host

// Loading a VST 3 module (a .vst3 bundle or its shared object) the way a Linux host does.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <string>

namespace kiv::host
{

// dlopen, ModuleEntry(handle), GetPluginFactory(); on destruction the factory reference is
// released, ModuleExit() called and the library closed. Failures leave ok() false and a readable
// error(); nothing crashes.
class PluginModule
{
public:
    // A bundle folder "<name>.vst3" (its Contents/x86_64-linux/<name>.so is loaded) or a .so path.
    explicit PluginModule(const std::string& path);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    bool ok() const { return pluginFactory != nullptr; }
    const std::string& error() const { return message; }
    Steinberg::IPluginFactory* factory() const { return pluginFactory; }
    // The shared object that was (or would have been) loaded.
    const std::string& libraryPath() const { return library; }
    void* handle() const { return libraryHandle; }

    // The shared object inside a bundle folder, or the path itself when it is no bundle.
    static std::string resolveLibrary(const std::string& path);

private:
    void unload();

    std::string library;
    std::string message;
    void* libraryHandle = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
};

} // namespace kiv::host

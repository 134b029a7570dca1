// LoadedPlugin: a bundle's module and one instance of its plug-in, or the reason there is none.
#pragma once

#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"

#include <optional>
#include <string>

namespace kiv::lissor
{

// Throws std::runtime_error with a readable reason when the module does not load or the plug-in does not
// start. The instance goes before the module, whose exit runs last.
struct LoadedPlugin
{
    LoadedPlugin(const std::string& bundle, const host::InstanceSetup& setup);

    host::PluginModule module;
    std::optional<host::PluginInstance> instance;
};

} // namespace kiv::lissor

// LoadedPlugin: the module, then the instance.
#include "lissor/loaded_plugin.h"

#include <stdexcept>

namespace kiv::lissor
{

// Loads the module first because the instance is created from its factory; either failure throws,
// so a fully constructed object holds a started instance.
LoadedPlugin::LoadedPlugin(const std::string& bundle, const host::InstanceSetup& setup) : module(bundle)
{
    if (!module.ok())
        throw std::runtime_error(module.error());
    instance.emplace(module.factory(), setup);
    if (!instance->ok())
        throw std::runtime_error("the plug-in did not start: " + instance->error());
}

} // namespace kiv::lissor

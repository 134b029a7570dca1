// describeModule: a module's factory and classes as the VST 3 moduleinfo.json document.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kiv::tools
{

// Reads everything through the factory's interfaces; classes that answer no PClassInfo2 are described from
// their PClassInfo. A class without its own vendor gets the factory's, as hosts read it.
nlohmann::ordered_json describeModule(Steinberg::IPluginFactory& factory, const std::string& name,
                                      const std::string& version);

} // namespace kiv::tools

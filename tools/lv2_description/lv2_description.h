// The LV2 bundle's description (manifest.ttl and the plug-in's .ttl), written from the port table.
#pragma once

#include <string>

namespace kiv::tools
{

struct Lv2Version
{
    int minor = 0;
    int micro = 0;
};

// manifest.ttl: the plug-in and its UI, their binary and the file that describes them.
std::string lv2Manifest();
// The plug-in's description: its names, version, features, ports and UI.
std::string lv2PluginDescription(const Lv2Version& version);
// The name of the file lv2PluginDescription goes into.
std::string lv2DescriptionFile();

} // namespace kiv::tools

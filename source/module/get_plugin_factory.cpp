// GetPluginFactory: the module's export that hands the host CC Lissor's one class factory.
#include "module/factory_data.h"

#include "pluginterfaces/base/ipluginbase.h"

// The host receives no reference: the factory lives as long as the library and does not count.
Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return &Steinberg::pluginFactory<qeb::cc_lissor::FactoryData>();
}

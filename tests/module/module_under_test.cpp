// The module the module tests load, the build's unless the environment names another bundle.
#include "module_under_test.h"

#include "hosting/plugin_module.h"

#include <cstdlib>

namespace kiv::test
{

std::string moduleUnderTest()
{
    const char* bundle = std::getenv("KIV_TEST_BUNDLE");
    if (bundle != nullptr && *bundle != '\0')
        return host::PluginModule::resolveLibrary(bundle);
    return KIV_MODULE_PATH;
}

} // namespace kiv::test

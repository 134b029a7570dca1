// The made-up hooks the module entry runs in these tests.
#include "module_entry_fixture.h"

#include "vst3/module_entry.h"

#include <stdexcept>

namespace kiv::test
{
Hooks hooks;
} // namespace kiv::test

bool InitModule()
{
    ++kiv::test::hooks.starts;
    if (kiv::test::hooks.startThrows)
        throw std::runtime_error("start");
    return kiv::test::hooks.startAnswer;
}

bool DeinitModule()
{
    ++kiv::test::hooks.stops;
    if (kiv::test::hooks.stopThrows)
        throw std::runtime_error("stop");
    return true;
}

bool DeinitModuleAtUnload()
{
    ++kiv::test::hooks.unloadStops;
    return true;
}

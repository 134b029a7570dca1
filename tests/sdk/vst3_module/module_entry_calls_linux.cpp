// The Linux entry's exports, called as a Linux host calls them.
#include "module_entry_fixture.h"

#include "vst3/module_entry_linux.h"

namespace kiv::test
{

bool enterModule(void* handle)
{
    return ModuleEntry(handle);
}

bool exitModule()
{
    return ModuleExit();
}

} // namespace kiv::test

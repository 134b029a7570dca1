// The Linux entry's exports, called as a Linux host calls them.
#include "module_entry_calls.h"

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

void* expectedModuleHandle(void* firstHandle, bool entered)
{
    return entered ? firstHandle : nullptr;
}

} // namespace kiv::test

// The Windows entry's exports, called as a Windows host calls them; the instance handle comes from the
// attach handler instead.
#include "module_entry_calls.h"

#include "vst3/module_entry_win32.h"

namespace kiv::test
{

bool enterModule(void* /*handle*/)
{
    return InitDll();
}

bool exitModule()
{
    return ExitDll();
}

void* expectedModuleHandle(void* /*firstHandle*/, bool /*entered*/)
{
    return nullptr;
}

} // namespace kiv::test

// The module entry's shared part: the module's handle and the count of entries and exits.
#include "vst3/module_entry.h"

void* moduleHandle = nullptr;

namespace Steinberg::ModuleCount
{

namespace
{

// Entries and exits come from the host's main thread, as the module's other calls do.
int counter = 0;

// An exception from a hook must not cross the C boundary; the host sees a failed call instead.
template <typename Hook> bool runHook(Hook hook) noexcept
{
    try
    {
        return hook();
    }
    catch (...)
    {
        return false;
    }
}

} // namespace

bool enter() noexcept
{
    if (++counter != 1)
        return true;
    if (runHook(InitModule))
        return true;
    counter = 0;
    return false;
}

bool leave() noexcept
{
    if (counter <= 0)
        return false;
    if (--counter == 0)
        return runHook(DeinitModule);
    return true;
}

int entries() noexcept
{
    return counter;
}

void unloading(Unload how) noexcept
{
    if (counter != 0)
        return;
    runHook(how == Unload::UnderLoaderLock ? DeinitModuleAtUnload : DeinitModule);
}

} // namespace Steinberg::ModuleCount

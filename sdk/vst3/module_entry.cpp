// The module entry: counts loads and unloads and runs the module's hooks on the first and the last.
#include "module_entry.h"

#include "pluginterfaces/base/ftypes.h"

#ifdef _WIN32
#include <windows.h>
#endif

void* moduleHandle = nullptr;

namespace
{

Steinberg::int32 moduleCounter = 0;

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

// A first entry whose start fails does not count: the host does not exit after a failed entry, and the next
// entry (the library may stay loaded) tries the start again.
bool enterModule() noexcept
{
    if (++moduleCounter != 1)
        return true;
    if (runHook(InitModule))
        return true;
    moduleCounter = 0;
    return false;
}

// An unbalanced exit answers false and leaves the count at 0, so that the next entry still starts the module.
bool exitModule() noexcept
{
    if (moduleCounter <= 0)
        return false;
    if (--moduleCounter == 0)
        return runHook(DeinitModule);
    return true;
}

} // namespace

#ifdef _WIN32

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        moduleHandle = instance;
    return TRUE;
}

bool InitDll()
{
    return enterModule();
}

bool ExitDll()
{
    return exitModule();
}

#else

bool ModuleEntry(void* sharedLibraryHandle)
{
    if (moduleCounter == 0)
        moduleHandle = sharedLibraryHandle;
    const bool result = enterModule();
    if (moduleCounter == 0)
        moduleHandle = nullptr;
    return result;
}

bool ModuleExit()
{
    const bool result = exitModule();
    if (moduleCounter == 0)
        moduleHandle = nullptr;
    return result;
}

#endif

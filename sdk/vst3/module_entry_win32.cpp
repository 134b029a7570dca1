// The module entry on Windows: the library's attach handler keeps its instance handle; InitDll and ExitDll
// count over the shared count.
#include "vst3/module_entry_win32.h"

#include "vst3/module_entry.h"

#include <windows.h>

// The C runtime's start-up code calls it by this unmangled name when the library is attached and detached.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    // The instance handle stays valid as long as the library is loaded, whatever the count.
    if (reason == DLL_PROCESS_ATTACH)
        moduleHandle = instance;
    // FreeLibrary (not the process's end, where other threads are gone and nothing needs stopping): the
    // window class of an editor toolkit that a host's createView started must not outlive the code. This
    // runs under the loader lock, so only the stop made for it: the drawing factories stay (ExitDll's stop
    // releases them).
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        Steinberg::ModuleCount::unloading(Steinberg::ModuleCount::Unload::UnderLoaderLock);
    return TRUE;
}

bool InitDll()
{
    return Steinberg::ModuleCount::enter();
}

bool ExitDll()
{
    return Steinberg::ModuleCount::leave();
}

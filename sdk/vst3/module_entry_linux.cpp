// The module entry on Linux: ModuleEntry and ModuleExit over the shared count, keeping the library's handle.
#include "vst3/module_entry_linux.h"

#include "vst3/module_entry.h"

bool ModuleEntry(void* sharedLibraryHandle)
{
    // The first entry's handle is the module's; one that fails to start leaves none behind.
    if (Steinberg::ModuleCount::entries() == 0)
        moduleHandle = sharedLibraryHandle;
    const bool result = Steinberg::ModuleCount::enter();
    if (Steinberg::ModuleCount::entries() == 0)
        moduleHandle = nullptr;
    return result;
}

bool ModuleExit()
{
    const bool result = Steinberg::ModuleCount::leave();
    if (Steinberg::ModuleCount::entries() == 0)
        moduleHandle = nullptr;
    return result;
}

// dlclose, or the process's end after every exit handler: what calls into the module started without an
// entry stops before the code goes, all of it (the toolkit's fonts and X connections wait for nothing that
// needs the loader).
__attribute__((destructor)) static void moduleUnloading()
{
    Steinberg::ModuleCount::unloading(Steinberg::ModuleCount::Unload::Free);
}

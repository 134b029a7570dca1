// The module entry: the exported load and unload functions, their reference count and the module's hooks.
#pragma once

#include "pluginterfaces/base/fplatform.h"

// Defined by the module that links the entry: the first entry calls InitModule, the last exit DeinitModule.
bool InitModule();
bool DeinitModule();

// The module's own handle: the DLL's HINSTANCE on Windows, the handle handed to ModuleEntry elsewhere.
extern void* moduleHandle;

extern "C"
{
#ifdef _WIN32
    SMTG_EXPORT_SYMBOL bool InitDll();
    SMTG_EXPORT_SYMBOL bool ExitDll();
#else
    SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle);
    SMTG_EXPORT_SYMBOL bool ModuleExit();
#endif
}

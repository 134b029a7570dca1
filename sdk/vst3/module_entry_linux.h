// The module's exported entry and exit on Linux, as Linux hosts call them after dlopen.
#pragma once

#include "pluginterfaces/base/fplatform.h"

extern "C"
{
    // The library's handle is kept as moduleHandle while the module is entered.
    SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle);
    SMTG_EXPORT_SYMBOL bool ModuleExit();
}

// The module's exported entry and exit on Windows, as Windows hosts call them after LoadLibrary.
#pragma once

#include "pluginterfaces/base/fplatform.h"

extern "C"
{
    SMTG_EXPORT_SYMBOL bool InitDll();
    SMTG_EXPORT_SYMBOL bool ExitDll();
}

// The fake module's Linux exports: ModuleEntry and ModuleExit.
#include "fake_module.h"

#include "pluginterfaces/base/fplatform.h"

extern "C" SMTG_EXPORT_SYMBOL bool ModuleEntry(void* handle)
{
    return kiv::host::test::fakeModuleEnter(handle != nullptr);
}

extern "C" SMTG_EXPORT_SYMBOL bool ModuleExit()
{
    return kiv::host::test::fakeModuleExit();
}

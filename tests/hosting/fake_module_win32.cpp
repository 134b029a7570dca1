// The fake module's Windows exports: InitDll and ExitDll, which take no handle.
#include "fake_module.h"

#include "pluginterfaces/base/fplatform.h"

extern "C" SMTG_EXPORT_SYMBOL bool InitDll()
{
    return kiv::host::test::fakeModuleEnter(true);
}

extern "C" SMTG_EXPORT_SYMBOL bool ExitDll()
{
    return kiv::host::test::fakeModuleExit();
}

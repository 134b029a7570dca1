// A loadable module over the fake plug-in, with variants that refuse the entry or lack the factory; each
// system's entry and exit exports are in fake_module_<system>.cpp.
#include "fake_module.h"

#include "fake_plugin.h"

#include "pluginterfaces/base/fplatform.h"

#define KIV_EXPORT extern "C" SMTG_EXPORT_SYMBOL

namespace
{
kiv::host::test::CallLog moduleLog;
kiv::host::test::FakeFactory factory(&moduleLog);
int entries = 0;
int* exitCounter = nullptr;
int* releasesAtExit = nullptr;
} // namespace

namespace kiv::host::test
{

bool fakeModuleEnter(bool handleGiven)
{
    ++entries;
#ifdef KIV_FAKE_REFUSE_ENTRY
    (void)handleGiven;
    return false;
#else
    return handleGiven;
#endif
}

bool fakeModuleExit()
{
    if (exitCounter)
        ++*exitCounter;
    if (releasesAtExit)
        *releasesAtExit = factory.releases;
    return true;
}

} // namespace kiv::host::test

#ifndef KIV_FAKE_NO_FACTORY
KIV_EXPORT Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return &factory;
}
#endif

KIV_EXPORT int kivFakeModuleEntries()
{
    return entries;
}

// Where the exit counts its calls and notes how often the factory was released by then.
KIV_EXPORT void kivFakeModuleWatchExit(int* exits, int* factoryReleases)
{
    exitCounter = exits;
    releasesAtExit = factoryReleases;
}

// A loadable module over the fake plug-in, with variants that refuse ModuleEntry or lack the factory.
#include "fake_plugin.h"

#define KIV_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
kiv::host::test::CallLog moduleLog;
kiv::host::test::FakeFactory factory(&moduleLog);
int entries = 0;
int* exitCounter = nullptr;
int* releasesAtExit = nullptr;
} // namespace

KIV_EXPORT bool ModuleEntry(void* handle)
{
    ++entries;
#ifdef KIV_FAKE_REFUSE_ENTRY
    (void)handle;
    return false;
#else
    return handle != nullptr;
#endif
}

KIV_EXPORT bool ModuleExit()
{
    if (exitCounter)
        ++*exitCounter;
    if (releasesAtExit)
        *releasesAtExit = factory.releases;
    return true;
}

#ifndef KIV_FAKE_NO_FACTORY
KIV_EXPORT Steinberg::IPluginFactory* GetPluginFactory()
{
    return &factory;
}
#endif

KIV_EXPORT int kivFakeModuleEntries()
{
    return entries;
}

// Where ModuleExit counts its calls and notes how often the factory was released by then.
KIV_EXPORT void kivFakeModuleWatchExit(int* exits, int* factoryReleases)
{
    exitCounter = exits;
    releasesAtExit = factoryReleases;
}

// The module entry's exports, called as this system's hosts call them (ModuleEntry and ModuleExit on Linux,
// InitDll and ExitDll on Windows), for tests that run on both systems.
#pragma once

namespace kiv::test
{

// The handle is what a Linux host hands ModuleEntry; Windows' entry takes none.
bool enterModule(void* handle);
bool exitModule();

// moduleHandle as it should be after entries whose first was given firstHandle: on Linux that handle while
// the module is entered and null after, on Windows the attach handler's, which a program never runs (null).
void* expectedModuleHandle(void* firstHandle, bool entered);

} // namespace kiv::test

// The module entry's shared part: the hooks it runs, the module's handle, and the count of entries.
#pragma once

// Defined by the module that links the entry: the first entry calls InitModule, the last exit DeinitModule.
bool InitModule();
bool DeinitModule();
// Defined by it too: the stop for a library unloaded without its exit while the system holds its loader lock
// (Windows' FreeLibrary), which lets go only of what would call into the unmapped code.
bool DeinitModuleAtUnload();

// The module's own handle: the DLL's HINSTANCE on Windows, the handle handed to ModuleEntry on Linux.
extern void* moduleHandle;

namespace Steinberg::ModuleCount
{

// Counts an entry; the first runs InitModule and answers its result. A first entry whose start fails does
// not count: the host does not exit after a failed entry, and the next entry tries the start again.
bool enter() noexcept;

// Counts an exit; the last runs DeinitModule and answers its result. An exit without an entry answers false
// and leaves the count at 0, so that the next entry still starts the module.
bool leave() noexcept;

// Entries not yet left.
int entries() noexcept;

// How the system unloads the library: whether the stop may do anything it likes, or runs under the loader
// lock, where waiting for another thread (a driver's teardown of a drawing factory) may deadlock.
enum class Unload
{
    Free,
    UnderLoaderLock,
};

// The library is being unloaded (FreeLibrary, dlclose): when no entry is left, DeinitModule (or under the
// loader lock DeinitModuleAtUnload) runs once more, which stops what calls into the module started without
// an entry (a host that never called the entry, whose createView started the editor toolkit), and nothing
// when nothing runs. With entries left the host never exited; nothing is touched.
void unloading(Unload how) noexcept;

} // namespace Steinberg::ModuleCount

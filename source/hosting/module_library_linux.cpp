// A VST 3 module's library on Linux: dlopen, dlsym, ModuleEntry(handle) and ModuleExit().
#include "hosting/module_library.h"

#include <dlfcn.h>

namespace kiv::host
{

const char* const ModuleLibrary::kArchitectureFolder = KIV_BUNDLE_ARCHITECTURE;
const char* const ModuleLibrary::kLibrarySuffix = ".so";
const char* const ModuleLibrary::kEntryName = "ModuleEntry";
const char* const ModuleLibrary::kExitName = "ModuleExit";

bool ModuleLibrary::isLoaded(const std::string& file)
{
    // RTLD_NOLOAD only looks; the handle it answers counts, so it is given back at once.
    void* loaded = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (loaded == nullptr)
        return false;
    dlclose(loaded);
    return true;
}

ModuleLibrary::ModuleLibrary(const std::string& file)
{
    library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
    {
        const char* why = dlerror();
        message = "cannot load " + file + ": " + (why ? why : "unknown error");
    }
}

ModuleLibrary::~ModuleLibrary()
{
    if (library)
        dlclose(library);
}

void* ModuleLibrary::symbol(const char* name) const
{
    return library ? dlsym(library, name) : nullptr;
}

bool ModuleLibrary::enter() const
{
    auto entry = reinterpret_cast<bool (*)(void*)>(symbol(kEntryName));
    return entry != nullptr && entry(library);
}

bool ModuleLibrary::exit() const
{
    auto exit = reinterpret_cast<bool (*)()>(symbol(kExitName));
    return exit != nullptr && exit();
}

} // namespace kiv::host

// A VST 3 module's library on Windows: LoadLibraryW, GetProcAddress, InitDll() and ExitDll().
#include "hosting/module_library.h"

#include "hosting/utf8_path.h"

#include <windows.h>

namespace kiv::host
{

const char* const ModuleLibrary::kArchitectureFolder = KIV_BUNDLE_ARCHITECTURE;
const char* const ModuleLibrary::kLibrarySuffix = ".vst3";
const char* const ModuleLibrary::kEntryName = "InitDll";
const char* const ModuleLibrary::kExitName = "ExitDll";

namespace
{

// The system's text for an error code, without its line end.
std::string systemMessage(DWORD code)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = length > 0 && text ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
        result.pop_back();
    return result;
}

} // namespace

bool ModuleLibrary::isLoaded(const std::string& file)
{
    HMODULE loaded = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, utf8Path(file).wstring().c_str(),
                              &loaded) != 0;
}

ModuleLibrary::ModuleLibrary(const std::string& file)
{
    // The path is UTF-8; the wide call takes any folder name a user's bundle may sit in.
    const std::wstring wide = utf8Path(file).wstring();
    library = LoadLibraryW(wide.c_str());
    if (library == nullptr)
        message = "cannot load " + file + ": " + systemMessage(GetLastError());
}

ModuleLibrary::~ModuleLibrary()
{
    if (library)
        FreeLibrary(static_cast<HMODULE>(library));
}

void* ModuleLibrary::symbol(const char* name) const
{
    return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

bool ModuleLibrary::enter() const
{
    auto entry = reinterpret_cast<bool (*)()>(symbol(kEntryName));
    return entry != nullptr && entry();
}

bool ModuleLibrary::exit() const
{
    auto exit = reinterpret_cast<bool (*)()>(symbol(kExitName));
    return exit != nullptr && exit();
}

} // namespace kiv::host

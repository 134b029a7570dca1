// A VST 3 module's library file as this system loads it: its exports, and its entry and exit called as
// this system's hosts call them. One header over module_library_linux.cpp and module_library_win32.cpp.
#pragma once

#include <string>

namespace kiv::host
{

class ModuleLibrary
{
public:
    // Where a bundle keeps the library, "Contents/<kArchitectureFolder>/<name><kLibrarySuffix>", and the
    // names of the entry and exit exports: <processor>-linux (x86_64-linux, aarch64-linux), .so, ModuleEntry
    // and ModuleExit on Linux; x86_64-win, .vst3, InitDll and ExitDll on Windows.
    static const char* const kArchitectureFolder;
    static const char* const kLibrarySuffix;
    static const char* const kEntryName;
    static const char* const kExitName;

    // Whether the file (a UTF-8 path) is mapped into this process now, whoever loaded it.
    static bool isLoaded(const std::string& file);

    // Loads the file (a UTF-8 path); a failure leaves ok() false and a readable error().
    explicit ModuleLibrary(const std::string& file);
    ~ModuleLibrary(); // unloads the file; the entry is not left here
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    bool ok() const { return library != nullptr; }
    const std::string& error() const { return message; }

    // The named export, or null.
    void* symbol(const char* name) const;
    // The library's entry and exit; false also when the export is missing. Linux hosts hand the entry
    // the library's handle.
    bool enter() const;
    bool exit() const;

private:
    void* library = nullptr;
    std::string message;
};

} // namespace kiv::host

// moduleinfo: loads a built VST 3 module, reads its factory and writes moduleinfo.json.
#include "moduleinfo/module_description.h"

#include <CLI/CLI.hpp>

#include <dlfcn.h>

#include <fstream>
#include <iostream>

namespace
{

using EntryProc = bool (*)(void*);
using ExitProc = bool (*)();
using FactoryProc = Steinberg::IPluginFactory* (*)();

int describe(const std::string& modulePath, const std::string& name, const std::string& version,
             const std::string& output)
{
    void* library = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        std::cerr << "moduleinfo: cannot load " << modulePath << ": " << dlerror() << "\n";
        return 1;
    }
    auto entry = reinterpret_cast<EntryProc>(dlsym(library, "ModuleEntry"));
    auto exit = reinterpret_cast<ExitProc>(dlsym(library, "ModuleExit"));
    auto getFactory = reinterpret_cast<FactoryProc>(dlsym(library, "GetPluginFactory"));
    int result = 1;
    if (!entry || !exit || !getFactory)
        std::cerr << "moduleinfo: " << modulePath << " lacks ModuleEntry, ModuleExit or GetPluginFactory\n";
    else if (!entry(library))
        std::cerr << "moduleinfo: ModuleEntry failed\n";
    else
    {
        if (Steinberg::IPluginFactory* factory = getFactory())
        {
            const auto doc = kiv::tools::describeModule(*factory, name, version);
            std::ofstream file(output, std::ios::binary | std::ios::trunc);
            file << doc.dump(2) << "\n";
            if (file.flush())
                result = 0;
            else
                std::cerr << "moduleinfo: cannot write " << output << "\n";
        }
        else
            std::cerr << "moduleinfo: GetPluginFactory answered null\n";
        exit();
    }
    dlclose(library);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Writes a VST 3 module's moduleinfo.json from its factory."};
    std::string modulePath, name, version, output = "moduleinfo.json";
    app.add_option("module", modulePath, "the module's shared library")->required();
    app.add_option("--name", name, "the module's name")->required();
    app.add_option("--version", version, "the module's version")->required();
    app.add_option("-o,--output", output, "the file to write");
    CLI11_PARSE(app, argc, argv);
    try
    {
        return describe(modulePath, name, version, output);
    }
    catch (const std::exception& e)
    {
        std::cerr << "moduleinfo: " << e.what() << "\n";
        return 1;
    }
}

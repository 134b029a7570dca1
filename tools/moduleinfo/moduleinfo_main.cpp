// moduleinfo: loads a built VST 3 module, reads its factory and writes moduleinfo.json.
#include "moduleinfo/module_description.h"

#include "hosting/plugin_module.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace
{

int describe(const std::string& modulePath, const std::string& name, const std::string& version,
             const std::string& output)
{
    // Loaded, entered and left as a host does it.
    const kiv::host::PluginModule module(modulePath);
    if (!module.ok())
    {
        std::cerr << "moduleinfo: " << module.error() << "\n";
        return 1;
    }
    const auto doc = kiv::tools::describeModule(*module.factory(), name, version);
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << doc.dump(2) << "\n";
    if (!file.flush())
    {
        std::cerr << "moduleinfo: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Writes a VST 3 module's moduleinfo.json from its factory."};
    // CLI11 reads "/name" as an option on Windows; the build hands this program paths that start with a
    // slash.
    app.allow_windows_style_options(false);
    std::string modulePath, name, version, output = "moduleinfo.json";
    app.add_option("module", modulePath, "the module's library file or bundle folder")->required();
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

// lv2_description: writes an LV2 bundle's manifest.ttl and the plug-in's description into a folder.
#include "lv2_description/lv2_description.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{

// Creates the folder named on the command line and writes two texts into it, the manifest first
// and then the description built with the given version numbers. The exit code is 0 only when both
// files were written.
bool writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // The flush pushes buffered text out, so a file that did not open and a failed write both show
    // here.
    if (file.flush())
        return true;
    std::cerr << "lv2_description: cannot write " << path.string() << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Writes an LV2 bundle's manifest.ttl and the plug-in's description."};
    std::string folder;
    kiv::tools::Lv2Version version;
    app.add_option("--minor", version.minor, "lv2:minorVersion")->required();
    app.add_option("--micro", version.micro, "lv2:microVersion")->required();
    app.add_option("folder", folder, "the bundle folder")->required();
    CLI11_PARSE(app, argc, argv);
    const std::filesystem::path bundle(folder);
    std::error_code error;
    std::filesystem::create_directories(bundle, error);
    // The && stops after a failed manifest, so the description is not attempted then.
    const bool written =
        writeFile(bundle / "manifest.ttl", kiv::tools::lv2Manifest()) &&
        writeFile(bundle / kiv::tools::lv2DescriptionFile(), kiv::tools::lv2PluginDescription(version));
    return written ? 0 : 1;
}

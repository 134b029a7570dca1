// gui_snapshots: writes every control picture of the toolkit as a PNG into a folder, for a person to look at.
#include "gui_snapshot_scenes.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{
        "Writes the toolkit's control pictures (rest, hover, pressed, focused; zoom 1 and 2) as PNG files."};
    std::string outdir;
    app.add_option("outdir", outdir, "Folder for the pictures (made when missing)")->required();
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    std::filesystem::create_directories(outdir, error);
    if (error)
    {
        std::cerr << "gui_snapshots: cannot make " << outdir << ": " << error.message() << "\n";
        return 1;
    }
    const std::string family = kiv::gui::snapshots::startToolkitForSnapshots();
    if (family != "Roboto")
        std::cerr << "gui_snapshots: warning: drawing with \"" << family
                  << "\", the build tree has no Roboto\n";
    int failures = 0;
    for (const auto& snapshot : kiv::gui::snapshots::renderAllSnapshots())
    {
        const auto path = std::filesystem::path(outdir) / (snapshot.name + ".png");
        if (!snapshot.image.writePng(path.string()))
        {
            std::cerr << "gui_snapshots: cannot write " << path.string() << "\n";
            ++failures;
            continue;
        }
        std::cout << path.string() << "\n";
    }
    kiv::gui::snapshots::stopToolkitForSnapshots();
    return failures == 0 ? 0 : 1;
}

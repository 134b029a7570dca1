// editor_snapshot: writes CC Lissor's editor pictures as PNG files, for a person to look at and as
// references.
#include "editor_snapshot_scenes.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{
        "Writes CC Lissor's editor at 100 %, 150 % and 200 %, and with the scale menu open, as PNG files."};
    std::string outdir;
    app.add_option("outdir", outdir, "Folder for the pictures (made when missing)")->required();
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    std::filesystem::create_directories(outdir, error);
    if (error)
    {
        std::cerr << "editor_snapshot: cannot make " << outdir << ": " << error.message() << "\n";
        return 1;
    }
    const std::string family = kiv::gui::snapshots::startToolkitForSnapshots();
    if (family != "Roboto")
        std::cerr << "editor_snapshot: warning: drawing with \"" << family
                  << "\", the build tree has no Roboto\n";
    int failures = 0;
    for (const auto& snapshot : kiv::editor_snapshot::renderEditorSnapshots())
    {
        const auto path = std::filesystem::path(outdir) / (snapshot.name + ".png");
        if (snapshot.image.getWidth() <= 1 || !snapshot.image.writePng(path.string()))
        {
            std::cerr << "editor_snapshot: cannot make " << path.string() << "\n";
            ++failures;
            continue;
        }
        std::cout << path.string() << "\n";
    }
    kiv::gui::snapshots::stopToolkitForSnapshots();
    return failures == 0 ? 0 : 1;
}

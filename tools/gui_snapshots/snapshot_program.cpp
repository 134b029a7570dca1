// The body shared by the picture programs.
#include "snapshot_program.h"

#include "vstgui/lib/offscreen/offscreen_draw_context.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

namespace kiv::gui::snapshots
{

// Takes a picture program from its command line to its exit code. The folder and offscreen drawing
// are checked before the toolkit starts, so the early returns have nothing to shut down. render()
// is called once, between start and stop. A picture that fails is counted and skipped, so the
// others are still written.
int runSnapshotProgram(int argc, char** argv, const std::string& program, const std::string& description,
                       const std::function<std::vector<Snapshot>()>& render)
{
    CLI::App app{description, program};
    std::string outdir;
    app.add_option("outdir", outdir, "Folder for the pictures (made when missing)")->required();
    // The macro returns from this function on --help or a parse error, with the exit code CLI11
    // chooses.
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    // This overload reports through the error code instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(outdir, error);
    if (error)
    {
        std::cerr << program << ": cannot make " << outdir << ": " << error.message() << "\n";
        return 1;
    }
    if (!VSTGUI::offscreenDrawingAvailable())
    {
        std::cerr << program << ": cannot draw offscreen here (Direct2D under Wine needs an X display)\n";
        return 1;
    }
    const std::string family = startToolkitForSnapshots();
    if (family != "Roboto")
        std::cerr << program << ": warning: drawing with \"" << family
                  << "\", the build tree has no Roboto\n";
    int failures = 0;
    for (const auto& snapshot : render())
    {
        const auto path = std::filesystem::path(outdir) / (snapshot.name + ".png");
        // An image of one pixel or none is what a failed rendering leaves.
        if (snapshot.image.getWidth() <= 1 || !snapshot.image.writePng(path.string()))
        {
            std::cerr << program << ": cannot write " << path.string() << "\n";
            ++failures;
            continue;
        }
        std::cout << path.string() << "\n";
    }
    stopToolkitForSnapshots();
    return failures == 0 ? 0 : 1;
}

} // namespace kiv::gui::snapshots

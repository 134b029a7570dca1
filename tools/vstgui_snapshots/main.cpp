// vstgui_snapshots: writes the layer's test picture at zoom 1, 1.5 and 2 as PNG files into a folder.
#include "snapshot_scene.h"
#include "vstgui/lib/offscreen/offscreen_draw_context.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Draws one scene at three zooms and prints the path of each PNG written. The drawing layer is
// started once, with the fonts of the given or built-in resource folder, and stopped before
// leaving. It returns 2 for a missing argument and 1 when drawing, the font or an image fails.
int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <output folder> [resource folder with Fonts]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    const std::string resources = argc > 2 ? argv[2] : VSTGUI_SNAPSHOT_RESOURCES;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!VSTGUI::offscreenDrawingAvailable())
    {
        std::fprintf(stderr, "cannot draw offscreen here (Direct2D under Wine needs an X display)\n");
        return 1;
    }
    if (!vstgui_snapshots::startLayerWithFonts(resources))
    {
        std::fprintf(stderr, "Roboto was not found in %s/Fonts\n", resources.c_str());
        // Starting has already initialised the layer when it reports a missing font, so it is
        // stopped here too.
        vstgui_snapshots::stopLayer();
        return 1;
    }
    int failures = 0;
    // The first entry's std::pair sets the type for the other two. A failed image is counted and
    // the rest are still tried.
    for (const auto& [zoom, name] :
         {std::pair{1.0, "scene_zoom1.png"}, {1.5, "scene_zoom1_5.png"}, {2.0, "scene_zoom2.png"}})
    {
        const auto path = (out / name).string();
        if (vstgui_snapshots::renderScene(zoom).writePng(path))
            std::printf("%s\n", path.c_str());
        else
            ++failures;
    }
    vstgui_snapshots::stopLayer();
    return failures == 0 ? 0 : 1;
}

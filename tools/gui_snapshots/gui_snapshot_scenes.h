// The toolkit's control pictures: every control in its rest, hover, pressed and focused looks at zoom 1
// and 2.
#pragma once

#include "vstgui/lib/offscreen/offscreen_image.h"
#include "vstgui/lib/testing/text_area_context.h"

#include <string>
#include <vector>

namespace kiv::gui::snapshots
{

struct Snapshot
{
    std::string name; // "<control>_<look>_x<zoom>", the file name without ".png"
    VSTGUI::OffscreenImage image;
    double zoom{1.};
    std::vector<VSTGUI::TextArea> texts; // where the picture's texts are, for comparing pictures
};

// Starts the toolkit with only the fonts of the build tree's resource folder, so pictures do not
// depend on the fonts installed on the machine. Returns the family chosen ("Roboto" when all is well).
std::string startToolkitForSnapshots();
void stopToolkitForSnapshots();

// Every picture, in a fixed order.
std::vector<Snapshot> renderAllSnapshots();

} // namespace kiv::gui::snapshots

// gui_snapshots: writes every control picture of the toolkit as a PNG into a folder, for a person to look at.
#include "gui_snapshot_scenes.h"
#include "snapshot_program.h"

int main(int argc, char** argv)
{
    return kiv::gui::snapshots::runSnapshotProgram(
        argc, argv, "gui_snapshots",
        "Writes the toolkit's control pictures (rest, hover, pressed, focused; zoom 1 and 2) as PNG files.",
        kiv::gui::snapshots::renderAllSnapshots);
}

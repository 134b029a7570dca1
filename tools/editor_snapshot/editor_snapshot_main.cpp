// editor_snapshot: writes CC Lissor's editor pictures as PNG files, for a person to look at and as
// references.
#include "editor_snapshot_scenes.h"
#include "snapshot_program.h"

int main(int argc, char** argv)
{
    return kiv::gui::snapshots::runSnapshotProgram(
        argc, argv, "editor_snapshot",
        "Writes CC Lissor's editor at 100 %, 150 % and 200 %, and with the scale menu open, as PNG files.",
        kiv::editor_snapshot::renderEditorSnapshots);
}

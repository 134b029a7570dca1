// CC Lissor's editor as pictures: the whole editor at 100 %, 150 % and 200 %, and with the scale menu open.
#pragma once

#include "gui_snapshot_scenes.h"

#include <vector>

namespace kiv::editor_snapshot
{

// Made through the controller's view factory and IPlugView, attached to an offscreen window; the toolkit
// must be running (gui::snapshots::startToolkitForSnapshots). Named "editor_100", "editor_150",
// "editor_200", and "editor_menu_100" and "editor_menu_200" with the menu open.
std::vector<gui::snapshots::Snapshot> renderEditorSnapshots();

} // namespace kiv::editor_snapshot

// The body shared by the picture programs: an output folder, the toolkit on the build tree's Roboto, and
// every picture written there as <name>.png.
#pragma once

#include "gui_snapshot_scenes.h"

#include <functional>
#include <string>
#include <vector>

namespace kiv::gui::snapshots
{

// Parses "<outdir>", makes the folder, starts the toolkit (warning when it draws without Roboto), writes
// what render() returns and prints each file's path. Returns the program's exit code: 0 when every picture
// was written.
int runSnapshotProgram(int argc, char** argv, const std::string& program, const std::string& description,
                       const std::function<std::vector<Snapshot>()>& render);

} // namespace kiv::gui::snapshots

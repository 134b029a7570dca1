// giveResourceFolder: hands the picture's resource folder to the running platform factory of this system.
#pragma once

#include <string>

namespace vstgui_snapshots
{

/** The folder's "Fonts" become available to drawing; false when the factory is not this system's. */
bool giveResourceFolder(const std::string& folder);

} // namespace vstgui_snapshots

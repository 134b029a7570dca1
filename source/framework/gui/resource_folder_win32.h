// The resource folder search on Windows, from the module's file name as the loader answers it.
#pragma once

#include <string>

namespace kiv::gui
{

// "<dir>..\Resources\" when it holds "Fonts", else "<dir>Resources\" (not tested), where <dir> ends in the
// last '\' or '/' of the name. For a name in the \\?\ form (a drive, UNC, Volume{GUID} or GLOBALROOT), in
// which ".." is a folder's name rather than its parent, the candidate is the bundle's folder named in the
// same form (<dir> without its last folder, never above the volume) followed by "Resources\"; it is never
// made relative or joined to the current folder.
std::wstring resourceFolderForModule(const std::wstring& moduleFile);

} // namespace kiv::gui

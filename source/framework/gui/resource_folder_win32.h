// The resource folder search on Windows, from the module's file name as the loader answers it.
#pragma once

#include <string>

namespace kiv::gui
{

// "<dir>..\Resources\" when it holds "Fonts", else "<dir>Resources\" (not tested), where <dir> ends in the
// last '\' or '/' of the name. A name in the \\?\ form, in which ".." is a folder's name rather than its
// parent, has the bundle's folder made full (GetFullPathNameW) before it is looked at.
std::wstring resourceFolderForModule(const std::wstring& moduleFile);

} // namespace kiv::gui

// File paths as UTF-8 text, the test host's strings on every system (Windows' own paths are UTF-16).
#pragma once

#include <filesystem>
#include <string>

namespace kiv::host
{

std::filesystem::path utf8Path(const std::string& text);
std::string utf8Text(const std::filesystem::path& path);

} // namespace kiv::host

// Replacing a file all at once: a new file beside it, on the disk, then renamed over it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace kiv::host
{

// Writes the bytes to a new file in the target's folder, forces them to the disk and renames the file
// over the target: a failed write (a full disk, a lost device) leaves the target as it was and no new
// file behind. False on failure, why saying what went wrong.
bool replaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, std::string& why);

// Whether replaceFile could write the target now: it is no folder, and its folder takes a new file.
bool canReplaceFile(const std::filesystem::path& target, std::string& why);

} // namespace kiv::host

// readSmfFile: a MIDI file read from disk within a size cap, each refusal one line naming the file.
#pragma once

#include "smf/smf_content.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace kiv::smf
{

// A MIDI file of a whole orchestral score is well under a MiB; anything far larger is no file to play.
constexpr size_t kMaxFileBytes = 8u << 20;

// Throws std::runtime_error "<name>: byte <offset>: <reason>" for what readSmf refuses, and one line for
// a missing, unreadable, irregular (a FIFO, a device) or oversized file. `name` is how messages show it.
File readSmfFile(const std::filesystem::path& path, const std::string& name, size_t maxBytes = kMaxFileBytes);

} // namespace kiv::smf

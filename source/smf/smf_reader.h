// readSmf: a Standard MIDI File's bytes parsed strictly into its content.
#pragma once

#include "smf/smf_content.h"

#include <cstdint>
#include <span>

namespace kiv::smf
{

// Formats 0 and 1; format 2 is refused. Every length is checked against the bytes there are, and anything
// cut short, lying about a length or not MIDI throws SmfError with the offset where it was found. Unknown
// chunks and unknown meta events are skipped by their lengths.
File readSmf(std::span<const uint8_t> bytes);

} // namespace kiv::smf

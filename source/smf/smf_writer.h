// writeSmf: a MIDI file's content as the bytes of a Standard MIDI File.
#pragma once

#include "smf/smf_content.h"

#include <cstdint>
#include <vector>

namespace kiv::smf
{

// Each track's events in their order (ticks must not decrease), every status byte written out (no running
// status), and an end of track at the last event's tick when the track has none.
std::vector<uint8_t> writeSmf(const File& file);

} // namespace kiv::smf

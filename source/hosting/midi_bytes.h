// MIDI messages as the bytes a port carries: reading a channel message and writing one.
#pragma once

#include "hosting/midi_sequence.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kiv::lissor
{

// The channel message of a port's event (status byte first, running status not used by ports); none for
// system messages, short or malformed ones. A note-on of velocity 0 is a note-off, as MIDI says.
std::optional<MidiMessage> parseMidiBytes(const uint8_t* bytes, size_t size);

// Writes the message's bytes (at most 3) and answers how many.
size_t encodeMidiBytes(const MidiMessage& m, uint8_t* out);

} // namespace kiv::lissor

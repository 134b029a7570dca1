// Standard MIDI Files read into and written from a MidiSequence, through portsmf.
#pragma once

#include "hosting/midi_sequence.h"

#include <string>

namespace kiv::lissor
{

// Throws std::runtime_error when the file cannot be opened or parsed. Meta events other than tempo are
// not kept; messages of every track are merged in time order. A file without a tempo event is read at
// 120 BPM, as the MIDI file standard says.
MidiSequence readSmf(const std::string& path);

// Writes one track with the sequence's tempo changes (120 BPM when it has none). A note on is paired with
// the next note off of its channel and pitch; one without a note off lasts to the end of the sequence.
// Throws std::runtime_error when the file cannot be written.
void writeSmf(const std::string& path, const MidiSequence& sequence);

} // namespace kiv::lissor

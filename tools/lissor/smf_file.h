// Standard MIDI Files read into and written from a MidiSequence, through the strict reader and writer.
#pragma once

#include "hosting/midi_sequence.h"

#include <limits>
#include <string>

namespace kiv::lissor
{

// 24 hours: a file whose events reach further is a damaged one far more often than music.
constexpr double kDefaultMaxSeconds = 24 * 3600.0;

// Throws std::runtime_error with one line naming the file (and, for what is inside it, the byte offset)
// when the file cannot be read, is no Standard MIDI File or holds an event later than `maxSeconds`.
// Channel messages of every track are merged in time order, at the times of the file's tempo map (120 BPM
// without a tempo event, as the MIDI file standard says); SysEx and meta events other than tempo are not
// kept. The duration reaches the last end of track.
host::MidiSequence readSmf(const std::string& path,
                           double maxSeconds = std::numeric_limits<double>::infinity());

// Writes one track of 600 ticks a quarter with the sequence's tempo changes (120 BPM when it has none). A
// note on is paired with the next note off of its channel and pitch; one without a note off lasts to the
// end of the sequence; a note off is written as a note on of velocity 0. Throws std::runtime_error when
// the file cannot be written.
void writeSmf(const std::string& path, const host::MidiSequence& sequence);

} // namespace kiv::lissor

// The demo's input: a fader-like controller performance at 120 BPM, about 40 seconds long.
#pragma once

#include "hosting/midi_sequence.h"

namespace kiv::lissor
{

// CC 11 on MIDI channel 1 with slow moves, fast moves, jumps after quiet spells and jumps while moving;
// a CC 11 jump on channel 2; CC 1 and CC 11 on channel 3; notes and a little pitch bend on channel 1.
host::MidiSequence demoSequence();

} // namespace kiv::lissor

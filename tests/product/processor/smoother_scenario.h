// A long, fixed stream of controller moves, notes, bends and setting changes, generated from a seed.
#pragma once

#include "smoother_stream.h"

#include <cstdint>
#include <vector>

namespace qeb::cc_lissor::test
{

struct Scenario
{
    double sampleRate = 44100.0;
    double tempo = 120.0;
    int64_t length = 0;
    std::vector<Cue> cues; // ordered by sortCues; at most one controller and one setting per position
};

// Controller input on MIDI channels 1 to 3 with fast and slow moves, quiet spells longer and shorter than
// the fast window, notes, pitch bend and changes of all four settings; the same seed gives the same stream.
Scenario makeScenario(uint64_t seed, double seconds);

} // namespace qeb::cc_lissor::test

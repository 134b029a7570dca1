// The smoother exactly as its algorithm reads, one sample position at a time: the reference the product must
// match.
#pragma once

#include "smoother_stream.h"

#include <cstdint>
#include <vector>

namespace qeb::cc_lissor::test
{

class SmootherOracle
{
public:
    explicit SmootherOracle(double sampleRate = 44100.0, double tempo = 120.0);

    // Renders positions 0..total-1 of the cues (ordered by sortCues) and answers every event sent out.
    std::vector<Emitted> run(const std::vector<Cue>& cues, int64_t total);

private:
    void advanceTo(int64_t lastPosition);
    void applySetting(const Cue& cue);
    void handleEvent(const Emitted& e);
    void emitValue(int64_t at, int32_t value);
    void reset();

    // The smoother's state and settings.
    int32_t current = 0;
    int32_t target = 0;
    int32_t samplesSinceChange = INT32_MAX;
    int32_t stepInterval = 0;
    int32_t direction = +1;
    int32_t targetCc = 11;
    int32_t rampQuarters = 4;
    int32_t instantWindow = 20;
    double fastWindowSamples;
    int32_t samplesPerMillisecond;
    double sampleRate;
    double tempo;

    int64_t position = 0; // the first position not visited yet
    std::vector<Emitted> out;
};

} // namespace qeb::cc_lissor::test

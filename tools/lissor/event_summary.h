// The summary of a rendering: events in and out per kind and channel, and the controller ramps in the output.
#pragma once

#include "hosting/midi_sequence.h"

#include <string>
#include <vector>

namespace kiv::lissor
{

struct KindCount
{
    host::MidiKind kind;
    int channel;
    int input = 0;
    int output = 0;
};

// A run of controller messages on one channel, each one value on from the last in one direction, at one
// spacing in time.
struct Ramp
{
    int channel;
    int controller;
    double startSeconds;
    double endSeconds;
    int from; // the value before the first step
    int to;
    int steps;
};

struct Summary
{
    std::vector<KindCount> counts; // by channel, then kind
    std::vector<Ramp> ramps;       // among the messages the plug-in made, by start time
    int inputTotal = 0;
    int outputTotal = 0;
    int generatedTotal = 0; // output messages that are no input message passed on
};

// Runs of at least `minSteps` messages count as ramps.
std::vector<Ramp> detectRamps(const std::vector<host::MidiMessage>& messages, int minSteps = 3);

// The output messages that are not an input message passed on (same kind, channel, data, about the same
// time).
std::vector<host::MidiMessage> generatedMessages(const host::MidiSequence& input,
                                                 const host::MidiSequence& output);

Summary summarize(const host::MidiSequence& input, const host::MidiSequence& output, int minRampSteps = 3);

// A few readable lines; at most `maxRamps` ramps are listed one by one.
std::string formatSummary(const Summary& summary, size_t maxRamps = 40);

} // namespace kiv::lissor

// writeValuePlot: a PNG of one controller's input and output values over time on MIDI channels 1 and 2.
#pragma once

#include "hosting/midi_sequence.h"

#include <string>

namespace kiv::lissor
{

struct PlotOptions
{
    int controller = 11;
    int width = 1400;
    int height = 700;
    std::string title; // empty: "CC <n>: input and output"
};

// Throws std::runtime_error when the picture cannot be made or written.
void writeValuePlot(const std::string& path, const host::MidiSequence& input,
                    const host::MidiSequence& output, const PlotOptions& options);

} // namespace kiv::lissor

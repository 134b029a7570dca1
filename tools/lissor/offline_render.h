// renderOffline: plays a MidiSequence through a plug-in instance block by block, as a host renders offline.
#pragma once

#include "hosting/midi_sequence.h"
#include "hosting/plugin_instance.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kiv::lissor
{

struct RenderOptions
{
    double sampleRate = 44100.0;
    int32_t blockSize = 512;
    double tailSeconds = 5.0; // rendered after the input's end, so that ramps can finish
    // Normalised parameter values, delivered at sample 0 to the processor and set on the controller.
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> parameters;
    // Told after each block how far into the input (in seconds) the render is, and the render's length.
    std::function<void(double seconds, double lengthSeconds)> progress;
};

struct RenderResult
{
    host::MidiSequence input;  // the input as played, with sample positions
    host::MidiSequence output; // what the plug-in sent, with sample positions
    int64_t samples = 0;
    int unplayable = 0; // input messages a host cannot hand over (no mapping, program changes)
};

// The instance must be set up for options.sampleRate and options.blockSize. Controller messages reach the
// processor as changes of the parameters the controller's IMidiMapping names; notes and poly pressure as
// events. Each block carries the tempo of the sequence's tempo map at its start.
RenderResult renderOffline(host::PluginInstance& plugin, const host::MidiSequence& input,
                           const RenderOptions& options);

} // namespace kiv::lissor

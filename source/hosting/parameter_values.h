// Normalised parameter values a host hands to both halves of a plug-in outside playback.
#pragma once

#include "hosting/plugin_instance.h"

#include <span>
#include <utility>
#include <vector>

namespace kiv::host
{

// A parameter and its normalised value, as a host sends it.
using ParameterValue = std::pair<Steinberg::Vst::ParamID, double>;

// Puts `value` into the list, replacing an earlier value of the same parameter: the later one wins.
void setValue(std::vector<ParameterValue>& values, const ParameterValue& value);

// The controller's setParamNormalized for each, and the processor's through a parameter flush (a process
// call of 0 samples), as a host hands over changes while nothing plays. The instance must be active;
// throws std::runtime_error when the processor refuses the flush.
void applyValues(PluginInstance& plugin, std::span<const ParameterValue> values);

} // namespace kiv::host

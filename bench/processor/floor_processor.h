// The least a MIDI effect in the product's place must do: read every input, write an event for each, copy
// audio.
#pragma once

#include "pass_through_processor.h"

namespace kiv::bench
{

// The fair lower bound for the busy block: every event and every parameter point is read through the
// host's lists and answered with one output event, unsorted and unchecked, and the audio is copied.
class FloorProcessor : public PassThroughProcessor
{
public:
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
};

} // namespace kiv::bench

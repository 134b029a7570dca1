// A minimal audio processor whose process only copies the main audio input to the output: the fair baseline.
#pragma once

#include "vst3/audio_effect.h"

namespace kiv::bench
{

// What any pass-through plug-in pays: the host's call, the copy of each channel and its silence flag.
class PassThroughProcessor : public Steinberg::Vst::AudioEffect
{
public:
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
};

} // namespace kiv::bench

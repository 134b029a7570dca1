// A minimal audio processor whose process only copies the main audio input to the output: the fair baseline.
#pragma once

#include "vst3/audio_effect.h"

namespace kiv::bench
{

// Copies the main input's channels to the output's, with the silence flags: what every baseline pays.
void copyMainAudio(Steinberg::Vst::ProcessData& data);

// What any pass-through plug-in pays: the host's call, the copy of each channel and its silence flag.
class PassThroughProcessor : public Steinberg::Vst::AudioEffect
{
public:
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
};

} // namespace kiv::bench

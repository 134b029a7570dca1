// Copies the main audio input to the main audio output unchanged, silencing what has no input.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace kiv
{

// The usual call: 32-bit samples (the caller checks), a block of samples and an input bus as wide as
// the output (up to 64 channels) with every buffer present. Copies it and answers true; answers false,
// touching nothing, for any other shape.
bool passMatchingBus(Steinberg::Vst::ProcessData& data) noexcept;

// Any other shape of buses and sample size.
void passAnyBus(Steinberg::Vst::ProcessData& data) noexcept;

// Works on outputs[0] only; 64-bit and unknown sample sizes give silent outputs. Inline, so that the
// usual call goes straight to its copy.
inline void passAudioThrough(Steinberg::Vst::ProcessData& data) noexcept
{
    if (data.symbolicSampleSize == Steinberg::Vst::kSample32 && passMatchingBus(data))
        return;
    passAnyBus(data);
}

} // namespace kiv

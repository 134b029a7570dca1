// Copies the main audio input to the main audio output unchanged, silencing what has no input.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace kiv
{

// Works on outputs[0] only; 64-bit and unknown sample sizes give silent outputs.
void passAudioThrough(Steinberg::Vst::ProcessData& data) noexcept;

} // namespace kiv

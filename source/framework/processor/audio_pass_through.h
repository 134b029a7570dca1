// Copies the main audio input to the main audio output unchanged, silencing what has no input.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <cstdint>
#include <cstring>

namespace kiv
{

// The usual call: 32-bit samples (the caller checks), a block of samples and an input bus as wide as
// the output (up to 64 channels) with every buffer present. Copies it and answers true; answers false,
// touching nothing, for any other shape (a host may hand an output buffer that is another channel's input,
// so a copy once begun must not be repeated).
// Inline: every block runs it.
inline bool passMatchingBus(Steinberg::Vst::ProcessData& data) noexcept
{
    if (data.outputs == nullptr || data.numOutputs < 1 || data.inputs == nullptr || data.numInputs < 1 ||
        data.numSamples <= 0)
        return false;
    Steinberg::Vst::AudioBusBuffers& out = data.outputs[0];
    const Steinberg::Vst::AudioBusBuffers& in = data.inputs[0];
    const int32_t channels = out.numChannels;
    if (channels != in.numChannels || channels <= 0 || channels > 64 || out.channelBuffers32 == nullptr ||
        in.channelBuffers32 == nullptr)
        return false;
    float* const* dst = out.channelBuffers32;
    float* const* src = in.channelBuffers32;
    for (int32_t i = 0; i < channels; ++i)
        if (dst[i] == nullptr || src[i] == nullptr)
            return false;
    const size_t bytes = sizeof(float) * static_cast<size_t>(data.numSamples);
    for (int32_t i = 0; i < channels; ++i)
        if (dst[i] != src[i])
            std::memmove(dst[i], src[i], bytes);
    const Steinberg::uint64 mask =
        channels == 64 ? ~Steinberg::uint64{0} : (Steinberg::uint64{1} << channels) - 1;
    out.silenceFlags = in.silenceFlags & mask;
    return true;
}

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

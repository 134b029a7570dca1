// Audio pass-through of the main bus, with the silence flags following the input.
#include "framework/audio_pass_through.h"

#include <cstdint>
#include <cstring>

namespace kiv
{

using namespace Steinberg::Vst;

namespace
{

void* channelBuffer(const AudioBusBuffers& bus, int32_t channel, bool wide)
{
    return wide ? static_cast<void*>(bus.channelBuffers64[channel])
                : static_cast<void*>(bus.channelBuffers32[channel]);
}

int32_t channelCount(const AudioBusBuffers& bus)
{
    // Both pointer arrays share one union; a null array means no channels.
    if (bus.channelBuffers32 == nullptr || bus.numChannels < 0)
        return 0;
    return bus.numChannels;
}

} // namespace

void passAudioThrough(ProcessData& data) noexcept
{
    if (data.outputs == nullptr || data.numOutputs < 1)
        return;
    AudioBusBuffers& out = data.outputs[0];
    const int32_t samples = data.numSamples > 0 ? data.numSamples : 0;
    size_t bytes = 0;
    if (data.symbolicSampleSize == kSample32)
        bytes = static_cast<size_t>(samples) * 4;
    else if (data.symbolicSampleSize == kSample64)
        bytes = static_cast<size_t>(samples) * 8;
    const bool wide = data.symbolicSampleSize == kSample64;

    const AudioBusBuffers* in = nullptr;
    if (data.symbolicSampleSize == kSample32 && data.inputs != nullptr && data.numInputs >= 1)
        in = &data.inputs[0];
    const int32_t inChannels = in != nullptr ? channelCount(*in) : 0;
    const int32_t outChannels = channelCount(out);

    Steinberg::uint64 silence = 0;
    for (int32_t i = 0; i < outChannels; ++i)
    {
        void* dst = channelBuffer(out, i, wide);
        const void* src = i < inChannels ? channelBuffer(*in, i, false) : nullptr;
        const Steinberg::uint64 bit = i < 64 ? (Steinberg::uint64{1} << i) : 0;
        if (src != nullptr)
        {
            if (dst != nullptr && dst != src && bytes > 0)
                std::memmove(dst, src, bytes);
            silence |= in->silenceFlags & bit;
        }
        else
        {
            if (dst != nullptr && bytes > 0)
                std::memset(dst, 0, bytes);
            silence |= bit;
        }
    }
    out.silenceFlags = silence;
}

} // namespace kiv

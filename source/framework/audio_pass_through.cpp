// Audio pass-through of the main bus, with the silence flags following the input.
#include "framework/audio_pass_through.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kiv
{

using namespace Steinberg::Vst;

namespace
{

int32_t channelCount(const AudioBusBuffers& bus)
{
    // Both pointer arrays share one union; a null array means no channels.
    if (bus.channelBuffers32 == nullptr || bus.numChannels < 0)
        return 0;
    return bus.numChannels;
}

Steinberg::uint64 silenceBit(int32_t channel)
{
    return channel < 64 ? (Steinberg::uint64{1} << channel) : 0;
}

// Copies the channels the input has (keeping their silence bits) and silences the rest; answers the
// output's silence flags. in is null when there is no input bus (inChannels is then 0).
template <class Sample>
Steinberg::uint64 passChannels(Sample** out, int32_t outChannels, Sample* const* in, int32_t inChannels,
                               Steinberg::uint64 inSilence, size_t bytes)
{
    Steinberg::uint64 silence = 0;
    const int32_t copied = std::min(inChannels, outChannels);
    for (int32_t i = 0; i < copied; ++i)
    {
        if (in[i] == nullptr)
        {
            if (out[i] != nullptr && bytes > 0)
                std::memset(out[i], 0, bytes);
            silence |= silenceBit(i);
            continue;
        }
        if (out[i] != nullptr && out[i] != in[i] && bytes > 0)
            std::memmove(out[i], in[i], bytes);
        silence |= inSilence & silenceBit(i);
    }
    for (int32_t i = std::max(copied, 0); i < outChannels; ++i)
    {
        if (out[i] != nullptr && bytes > 0)
            std::memset(out[i], 0, bytes);
        silence |= silenceBit(i);
    }
    return silence;
}

} // namespace

void passAudioThrough(ProcessData& data) noexcept
{
    if (data.outputs == nullptr || data.numOutputs < 1)
        return;
    AudioBusBuffers& out = data.outputs[0];
    const auto samples = static_cast<size_t>(std::max(data.numSamples, 0));
    const int32_t outChannels = channelCount(out);
    if (data.symbolicSampleSize == kSample32)
    {
        const AudioBusBuffers* in = data.inputs != nullptr && data.numInputs >= 1 ? &data.inputs[0] : nullptr;
        const int32_t inChannels = in != nullptr ? channelCount(*in) : 0;
        out.silenceFlags = passChannels<float>(out.channelBuffers32, outChannels,
                                               inChannels > 0 ? in->channelBuffers32 : nullptr, inChannels,
                                               in != nullptr ? in->silenceFlags : 0, samples * sizeof(float));
    }
    else if (data.symbolicSampleSize == kSample64)
        out.silenceFlags =
            passChannels<double>(out.channelBuffers64, outChannels, nullptr, 0, 0, samples * sizeof(double));
    else
        out.silenceFlags = passChannels<float>(out.channelBuffers32, outChannels, nullptr, 0, 0, 0);
}

} // namespace kiv

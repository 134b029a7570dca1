// Audio pass-through of the main bus, with the silence flags following the input.
#include "framework/processor/audio_pass_through.h"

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

// Copies the channels the input has (keeping their silence bits) and silences the rest; answers the
// output's silence flags. in is null when there is no input bus (inChannels is then 0). The silence bit
// walks up with the channel and drops out past channel 63, which has none.
template <class Sample>
Steinberg::uint64 passChannels(Sample** out, int32_t outChannels, Sample* const* in, int32_t inChannels,
                               Steinberg::uint64 inSilence, size_t bytes)
{
    Steinberg::uint64 silence = 0;
    Steinberg::uint64 bit = 1;
    for (int32_t i = 0; i < outChannels; ++i, bit <<= 1)
    {
        Sample* dst = out[i];
        const Sample* src = i < inChannels ? in[i] : nullptr;
        if (src != nullptr)
        {
            if (dst != nullptr && dst != src && bytes > 0)
                std::memmove(dst, src, bytes);
            silence |= inSilence & bit;
        }
        else
        {
            if (dst != nullptr && bytes > 0)
                std::memset(dst, 0, bytes);
            silence |= bit;
        }
    }
    return silence;
}

} // namespace

void passAnyBus(ProcessData& data) noexcept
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

// The audio-copy baseline's buses and the channel-by-channel copy every baseline shares.
#include "pass_through_processor.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cstring>

namespace kiv::bench
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Sets up one stereo input and output once the base class has initialised, and copies the first
// input bus to the first output bus in each process call.
tresult PLUGIN_API PassThroughProcessor::initialize(FUnknown* context)
{
    const tresult result = AudioEffect::initialize(context);
    if (result != kResultOk)
        return result;
    addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
    addAudioOutput(STR16("Stereo Out"), SpeakerArr::kStereo);
    return kResultOk;
}

void copyMainAudio(ProcessData& data)
{
    // Returning before the size is computed matters: a negative sample count cast to size_t would
    // become a huge length.
    if (data.numInputs < 1 || data.numOutputs < 1 || data.numSamples <= 0)
        return;
    const AudioBusBuffers& in = data.inputs[0];
    AudioBusBuffers& out = data.outputs[0];
    const int32 channels = std::min(in.numChannels, out.numChannels);
    const auto bytes = sizeof(float) * static_cast<size_t>(data.numSamples);
    // A host may process in place with the same buffer on both sides; memcpy must not get
    // overlapping ranges, and the samples are already there.
    for (int32 ch = 0; ch < channels; ++ch)
        if (out.channelBuffers32[ch] != in.channelBuffers32[ch])
            std::memcpy(out.channelBuffers32[ch], in.channelBuffers32[ch], bytes);
    out.silenceFlags = in.silenceFlags;
}

tresult PLUGIN_API PassThroughProcessor::process(ProcessData& data)
{
    copyMainAudio(data);
    return kResultOk;
}

} // namespace kiv::bench

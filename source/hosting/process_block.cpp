// One block of processing as a host hands it to a processor.
#include "hosting/process_block.h"

#include <algorithm>

namespace kiv::host
{

using Steinberg::int32;
using Steinberg::int64;
using Steinberg::Vst::ProcessContext;
using Steinberg::Vst::SymbolicSampleSizes;

// Builds the ProcessData a processor is handed and owns the storage it points at: channel buffers,
// buses, context, event and change lists. The constructor allocates for one capacity and one
// sample size, then points ProcessData at the members. For each block a caller runs prepare(),
// adds events, changes, context and audio, passes data() on and reads the outputs. The buses reach
// the audio through two pointer tables, which wireBuffers() rewrites when in-place processing is
// switched.
ProcessBlock::ProcessBlock(int32 capacity, int32 sampleSize, int32 inputChannels, int32 outputChannels,
                           ChangeCapacity inputChanges)
    : maxSamples(std::max(capacity, 1)), symbolicSize(sampleSize),
      inChanges(inputChanges.queues, inputChanges.pointsPerQueue)
{
    // A negative count becomes 0 here; cast straight to size_t, -1 would ask for an enormous
    // number of channels.
    const auto ins = static_cast<size_t>(std::max(inputChannels, 0));
    const auto outs = static_cast<size_t>(std::max(outputChannels, 0));
    const auto samples = static_cast<size_t>(maxSamples);
    // The pair of the other sample size stays empty, and that emptiness is what makes input32() or
    // input64() answer null for it.
    if (sampleSize == Steinberg::Vst::kSample64)
    {
        in64.assign(ins, std::vector<double>(samples, 0.0));
        out64.assign(outs, std::vector<double>(samples, 0.0));
    }
    else
    {
        in32.assign(ins, std::vector<float>(samples, 0.f));
        out32.assign(outs, std::vector<float>(samples, 0.f));
    }
    // The tables get their final length here, so wireBuffers() only rewrites elements and the
    // addresses held by the buses stay good.
    inPointers.assign(ins, nullptr);
    outPointers.assign(outs, nullptr);
    inBus.numChannels = static_cast<int32>(ins);
    outBus.numChannels = static_cast<int32>(outs);
    wireBuffers();

    // These are values without validity flags: state is still zero, so tempo and time signature
    // count as unknown until their setters run.
    processContext.sampleRate = 48000.0;
    processContext.tempo = 120.0;
    processContext.timeSigNumerator = 4;
    processContext.timeSigDenominator = 4;

    processData.processMode = Steinberg::Vst::kRealtime;
    processData.symbolicSampleSize = sampleSize;
    processData.numSamples = 0;
    processData.numInputs = 1;
    processData.numOutputs = 1;
    processData.inputs = &inBus;
    processData.outputs = &outBus;
    processData.inputParameterChanges = &inChanges;
    processData.outputParameterChanges = &outChanges;
    processData.inputEvents = &inEvents;
    processData.outputEvents = &outEvents;
    processData.processContext = &processContext;
}

void ProcessBlock::wireBuffers()
{
    for (size_t i = 0; i < inPointers.size(); ++i)
        inPointers[i] = symbolicSize == Steinberg::Vst::kSample64 ? static_cast<void*>(in64[i].data())
                                                                  : static_cast<void*>(in32[i].data());
    for (size_t i = 0; i < outPointers.size(); ++i)
    {
        // Sharing goes by index: with 2 inputs and 4 outputs, outputs 0 and 1 take the input
        // buffers while 2 and 3 keep their own.
        if (inPlace && i < inPointers.size())
            outPointers[i] = inPointers[i];
        else
            outPointers[i] = symbolicSize == Steinberg::Vst::kSample64 ? static_cast<void*>(out64[i].data())
                                                                       : static_cast<void*>(out32[i].data());
    }
    // channelBuffers32 and channelBuffers64 are one union in the SDK, so this assignment serves
    // 64-bit buffers too.
    inBus.channelBuffers32 = reinterpret_cast<float**>(inPointers.data());
    outBus.channelBuffers32 = reinterpret_cast<float**>(outPointers.data());
}

void ProcessBlock::prepare(int32 numSamples)
{
    // Only the upper end is limited: at capacity 1024, 2000 becomes 1024, while 0 and -1 pass
    // through.
    processData.numSamples = std::min(numSamples, maxSamples);
    // A set bit declares a channel silent, so flags left by the last block would misdescribe the
    // new audio.
    inBus.silenceFlags = 0;
    outBus.silenceFlags = 0;
    inEvents.clear();
    outEvents.clear();
    inChanges.clear();
    outChanges.clear();
}

void ProcessBlock::setTempo(double bpm)
{
    processContext.tempo = bpm;
    processContext.state |= ProcessContext::kTempoValid;
    // Setting a value also brings back a context that removeContext() took away.
    restoreContext();
}

void ProcessBlock::clearTempo()
{
    // The bpm value stays in the struct; without the flag a processor must not rely on it.
    processContext.state &= ~ProcessContext::kTempoValid;
}

void ProcessBlock::setTimeSignature(int32 numerator, int32 denominator)
{
    processContext.timeSigNumerator = numerator;
    processContext.timeSigDenominator = denominator;
    processContext.state |= ProcessContext::kTimeSigValid;
    restoreContext();
}

void ProcessBlock::clearTimeSignature()
{
    processContext.state &= ~ProcessContext::kTimeSigValid;
}

void ProcessBlock::setPlaying(bool playing)
{
    if (playing)
        processContext.state |= ProcessContext::kPlaying;
    else
        processContext.state &= ~ProcessContext::kPlaying;
}

void ProcessBlock::setProjectTimeSamples(int64 samples)
{
    processContext.projectTimeSamples = samples;
}

void ProcessBlock::setSampleRate(double sampleRate)
{
    processContext.sampleRate = sampleRate;
}

void ProcessBlock::removeContext()
{
    // Just the pointer goes: flags and values survive and can still be changed until
    // restoreContext() shows them again.
    processData.processContext = nullptr;
}

void ProcessBlock::restoreContext()
{
    processData.processContext = &processContext;
}

void ProcessBlock::setInPlace(bool shared)
{
    // No samples are copied; the pointers change and each buffer keeps what it held.
    inPlace = shared;
    wireBuffers();
}

void ProcessBlock::fillInputs(double value)
{
    for (auto& channel : in32)
        std::fill(channel.begin(), channel.end(), static_cast<float>(value));
    for (auto& channel : in64)
        std::fill(channel.begin(), channel.end(), value);
}

void ProcessBlock::fillOutputs(double value)
{
    // This fills the outputs' own buffers, so a channel that shares its input's buffer keeps the
    // input samples.
    for (auto& channel : out32)
        std::fill(channel.begin(), channel.end(), static_cast<float>(value));
    for (auto& channel : out64)
        std::fill(channel.begin(), channel.end(), value);
}

float* ProcessBlock::input32(int32 channel)
{
    return channel >= 0 && channel < static_cast<int32>(in32.size())
               ? in32[static_cast<size_t>(channel)].data()
               : nullptr;
}

float* ProcessBlock::output32(int32 channel)
{
    // outPointers is filled for either sample size, so the size needs its own test here. Going
    // through the table makes the answer follow in-place sharing.
    if (channel < 0 || channel >= static_cast<int32>(outPointers.size()) ||
        symbolicSize == Steinberg::Vst::kSample64)
        return nullptr;
    return static_cast<float*>(outPointers[static_cast<size_t>(channel)]);
}

double* ProcessBlock::input64(int32 channel)
{
    return channel >= 0 && channel < static_cast<int32>(in64.size())
               ? in64[static_cast<size_t>(channel)].data()
               : nullptr;
}

double* ProcessBlock::output64(int32 channel)
{
    if (channel < 0 || channel >= static_cast<int32>(outPointers.size()) ||
        symbolicSize != Steinberg::Vst::kSample64)
        return nullptr;
    return static_cast<double*>(outPointers[static_cast<size_t>(channel)]);
}

} // namespace kiv::host

// One block of processing as a host hands it to a processor: buffers, context, events, changes.
#pragma once

#include "hosting/event_list.h"
#include "hosting/param_changes.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

namespace kiv::host
{

// How many parameters the input changes of one block can carry, and how many points each.
struct ChangeCapacity
{
    Steinberg::int32 queues = ParameterChanges::kDefaultQueues;
    Steinberg::int32 pointsPerQueue = ParamValueQueue::kDefaultCapacity;
};

// Owns everything ProcessData points at, wired once at construction. prepare() readies the next
// block without allocating: it sets the sample count, empties the four lists and clears the
// silence flags; audio and context stay as the test left them.
class ProcessBlock
{
public:
    static constexpr Steinberg::int32 kDefaultCapacity = 1024;

    // sampleSize kSample32 or kSample64 decides which buffers are wired.
    explicit ProcessBlock(Steinberg::int32 maxSamples = kDefaultCapacity,
                          Steinberg::int32 sampleSize = Steinberg::Vst::kSample32,
                          Steinberg::int32 inputChannels = 2, Steinberg::int32 outputChannels = 2,
                          ChangeCapacity inputChanges = {});
    ProcessBlock(const ProcessBlock&) = delete;
    ProcessBlock& operator=(const ProcessBlock&) = delete;

    // numSamples may be 0 or negative (a flush); it is limited to the capacity.
    void prepare(Steinberg::int32 numSamples);

    // Context: tempo valid / not, time signature valid / not, playing flag, project position.
    void setTempo(double bpm);
    void clearTempo();
    void setTimeSignature(Steinberg::int32 numerator, Steinberg::int32 denominator);
    void clearTimeSignature();
    void setPlaying(bool playing);
    void setProjectTimeSamples(Steinberg::int64 samples);
    void setSampleRate(double sampleRate);
    // No process context at all, and back.
    void removeContext();
    void restoreContext();

    // Output channel i is the input channel's buffer (in-place processing), or its own again.
    void setInPlace(bool inPlace);
    // Fills every input channel with value, every output channel with another (to see what is written).
    void fillInputs(double value);
    void fillOutputs(double value);

    Steinberg::Vst::ProcessData& data() { return processData; }
    Steinberg::Vst::ProcessContext& context() { return processContext; }
    Steinberg::Vst::AudioBusBuffers& inputBus() { return inBus; }
    Steinberg::Vst::AudioBusBuffers& outputBus() { return outBus; }
    EventList& inputEvents() { return inEvents; }
    EventList& outputEvents() { return outEvents; }
    ParameterChanges& inputParameterChanges() { return inChanges; }
    ParameterChanges& outputParameterChanges() { return outChanges; }

    Steinberg::int32 capacity() const { return maxSamples; }
    Steinberg::int32 sampleSize() const { return symbolicSize; }
    // Channel buffers of the wired size; null for the other size or a bad channel.
    float* input32(Steinberg::int32 channel);
    float* output32(Steinberg::int32 channel);
    double* input64(Steinberg::int32 channel);
    double* output64(Steinberg::int32 channel);

private:
    void wireBuffers();

    Steinberg::int32 maxSamples;
    Steinberg::int32 symbolicSize;
    bool inPlace = false;
    std::vector<std::vector<float>> in32, out32;
    std::vector<std::vector<double>> in64, out64;
    std::vector<void*> inPointers, outPointers;
    Steinberg::Vst::AudioBusBuffers inBus{};
    Steinberg::Vst::AudioBusBuffers outBus{};
    Steinberg::Vst::ProcessContext processContext{};
    EventList inEvents, outEvents;
    ParameterChanges inChanges, outChanges;
    Steinberg::Vst::ProcessData processData{};
};

} // namespace kiv::host

// Buses, bus arrangements and the process setup of Steinberg::Vst::AudioEffect.
#include "vst3/audio_effect.h"

#include <utility>

namespace Steinberg
{
namespace Vst
{

AudioEffect::AudioEffect()
{
    // These defaults stand until setupProcessing replaces the whole struct. kSample32 is the one
    // size canProcessSampleSize accepts here, so the setup is consistent from the start.
    processSetup.processMode = kRealtime;
    processSetup.symbolicSampleSize = kSample32;
    processSetup.maxSamplesPerBlock = 1024;
    processSetup.sampleRate = 44100.0;
}

namespace
{

// The list owns the new bus; the pointer returned is only borrowed and stays valid while something
// holds a reference to the bus.
template <class BusType, class... Args> BusType* appendBus(BusList& list, Args&&... args)
{
    auto* bus = new BusType(std::forward<Args>(args)...);
    // A new object already carries one reference. The false lets IPtr take that one over; adding
    // another would keep the bus alive after the list drops it.
    list.push_back(IPtr<Vst::Bus>(bus, false));
    return bus;
}

// Answers null both for an index outside the list and for a bus of another type, so callers have a
// single test to make.
template <class BusType> BusType* busAt(BusList& list, int32 index)
{
    if (index < 0 || index >= static_cast<int32>(list.size()))
        return nullptr;
    return FCast<BusType>(list[static_cast<size_t>(index)].get());
}

} // namespace

AudioBus* AudioEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType, int32 flags)
{
    return appendBus<AudioBus>(audioInputs, name, busType, flags, arr);
}

AudioBus* AudioEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType, int32 flags)
{
    return appendBus<AudioBus>(audioOutputs, name, busType, flags, arr);
}

AudioBus* AudioEffect::getAudioInput(int32 index)
{
    return busAt<AudioBus>(audioInputs, index);
}

AudioBus* AudioEffect::getAudioOutput(int32 index)
{
    return busAt<AudioBus>(audioOutputs, index);
}

EventBus* AudioEffect::addEventInput(const TChar* name, int32 channels, BusType busType, int32 flags)
{
    return appendBus<EventBus>(eventInputs, name, busType, flags, channels);
}

EventBus* AudioEffect::addEventOutput(const TChar* name, int32 channels, BusType busType, int32 flags)
{
    return appendBus<EventBus>(eventOutputs, name, busType, flags, channels);
}

EventBus* AudioEffect::getEventInput(int32 index)
{
    return busAt<EventBus>(eventInputs, index);
}

EventBus* AudioEffect::getEventOutput(int32 index)
{
    return busAt<EventBus>(eventOutputs, index);
}

tresult PLUGIN_API AudioEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                   SpeakerArrangement* outputs, int32 numOuts)
{
    // Every check comes before the first change, so a refused call leaves all buses as they were.
    // A null array is accepted when its count is 0.
    if (numIns < 0 || numOuts < 0)
        return kInvalidArgument;
    if (numIns > static_cast<int32>(audioInputs.size()) || numOuts > static_cast<int32>(audioOutputs.size()))
        return kResultFalse;
    if ((numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
        return kInvalidArgument;
    // Buses beyond the given count keep their arrangement: with two inputs and numIns 1, only bus
    // 0 changes.
    for (int32 i = 0; i < numIns; ++i)
        if (auto* bus = busAt<AudioBus>(audioInputs, i))
            bus->setArrangement(inputs[i]);
    for (int32 i = 0; i < numOuts; ++i)
        if (auto* bus = busAt<AudioBus>(audioOutputs, i))
            bus->setArrangement(outputs[i]);
    return kResultTrue;
}

tresult PLUGIN_API AudioEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
    BusList* busList = getBusList(kAudio, dir);
    if (busList == nullptr || index < 0 || index >= static_cast<int32>(busList->size()))
        return kInvalidArgument;
    if (auto* bus = FCast<AudioBus>(busList->at(static_cast<size_t>(index)).get()))
    {
        arr = bus->getArrangement();
        return kResultTrue;
    }
    // Reached when the bus at this index is not an audio bus; arr is left untouched.
    return kResultFalse;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setupProcessing(ProcessSetup& setup)
{
    // Asks the virtual method, so an override that accepts more sample sizes widens this check
    // too. On refusal the previous setup stays in force.
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        return kResultFalse;
    processSetup = setup;
    return kResultOk;
}

} // namespace Vst
} // namespace Steinberg

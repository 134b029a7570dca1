// Steinberg::Vst::AudioEffect as the SDK defines it: buses, arrangements, setup and interfaces.
#include "vst3/audio_effect.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

namespace Steinberg::Vst
{
namespace
{

// Drives the SDK's AudioEffect through a minimal subclass whose process accepts a call without
// touching its data. The subclass also opens two inherited members to the tests: the stored
// ProcessSetup for reading and the context requirement flags for writing. Each test builds its own
// effect with owned, which takes over the reference from new, so buses and setup do not carry over
// from one test to the next.
class Effect : public AudioEffect
{
public:
    tresult PLUGIN_API process(ProcessData&) override { return kResultOk; }
    const ProcessSetup& setup() const { return processSetup; }
    void require(uint32 flags) { processContextRequirements = flags; }
};

TEST(AudioEffect, BusesAreAddedByKind)
{
    IPtr<Effect> effect = owned(new Effect());
    AudioBus* in = effect->addAudioInput(STR16("In"), SpeakerArr::kStereo);
    // Type and flags are given explicitly here; the bus info read below must show kAux and no
    // kDefaultActive, unlike the event bus, which relies on the defaults.
    AudioBus* sideChain = effect->addAudioInput(STR16("Side"), SpeakerArr::kMono, kAux, 0);
    AudioBus* out = effect->addAudioOutput(STR16("Out"), SpeakerArr::kStereo);
    EventBus* events = effect->addEventInput(STR16("Events"), 4);
    EventBus* eventsOut = effect->addEventOutput(STR16("Events Out"));
    EXPECT_EQ(effect->getAudioInput(0), in);
    EXPECT_EQ(effect->getAudioInput(1), sideChain);
    // With two inputs, index 2 is the first one too far; it and a negative index answer null.
    EXPECT_EQ(effect->getAudioInput(2), nullptr);
    EXPECT_EQ(effect->getAudioInput(-1), nullptr);
    EXPECT_EQ(effect->getAudioOutput(0), out);
    EXPECT_EQ(effect->getEventInput(0), events);
    EXPECT_EQ(effect->getEventOutput(0), eventsOut);
    EXPECT_EQ(effect->getEventOutput(1), nullptr);
    EXPECT_EQ(effect->getBusCount(kAudio, kInput), 2);
    BusInfo info{};
    ASSERT_EQ(effect->getBusInfo(kAudio, kInput, 1, info), kResultOk);
    // An audio bus derives its channel count from its arrangement: kMono is one speaker, so 1.
    EXPECT_EQ(info.channelCount, 1);
    EXPECT_EQ(info.busType, kAux);
    EXPECT_EQ(info.flags, 0u);
    ASSERT_EQ(effect->getBusInfo(kEvent, kInput, 0, info), kResultOk);
    // An event bus has no arrangement; its count is the 4 given to addEventInput.
    EXPECT_EQ(info.channelCount, 4);
    EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
}

TEST(AudioEffect, ArrangementsAreStoredPerBus)
{
    IPtr<Effect> effect = owned(new Effect());
    effect->addAudioInput(STR16("In"), SpeakerArr::kStereo);
    effect->addAudioOutput(STR16("Out"), SpeakerArr::kStereo);
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement two[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
    // One arrangement per direction, so the address of a single value serves as an array of length
    // 1.
    EXPECT_EQ(effect->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    SpeakerArrangement arr = 0;
    ASSERT_EQ(effect->getBusArrangement(kInput, 0, arr), kResultOk);
    EXPECT_EQ(arr, SpeakerArr::kMono);
    EXPECT_EQ(effect->setBusArrangements(two, 2, two, 1), kResultFalse) << "more buses than there are";
    EXPECT_EQ(effect->setBusArrangements(two, -1, two, 1), kInvalidArgument);
    EXPECT_EQ(effect->setBusArrangements(nullptr, 1, two, 1), kInvalidArgument);
    EXPECT_EQ(effect->getBusArrangement(kInput, 1, arr), kInvalidArgument);
    EXPECT_EQ(effect->getBusArrangement(kOutput, -1, arr), kInvalidArgument);
}

TEST(AudioEffect, SetupIsStoredOnlyForAcceptedSampleSizes)
{
    IPtr<Effect> effect = owned(new Effect());
    EXPECT_EQ(effect->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(effect->canProcessSampleSize(kSample64), kResultFalse);
    // Differs from the good setup below in sample size alone, so the refusal can only come from
    // that. A rate of 96000 afterwards would mean the refused setup had been stored.
    ProcessSetup wide{kOffline, kSample64, 256, 96000.0};
    EXPECT_EQ(effect->setupProcessing(wide), kResultFalse);
    EXPECT_NE(effect->setup().sampleRate, 96000.0);
    ProcessSetup good{kOffline, kSample32, 256, 96000.0};
    EXPECT_EQ(effect->setupProcessing(good), kResultOk);
    EXPECT_EQ(effect->setup().sampleRate, 96000.0);
    EXPECT_EQ(effect->setup().maxSamplesPerBlock, 256);
    EXPECT_EQ(effect->setProcessing(true), kNotImplemented);
    EXPECT_EQ(effect->getLatencySamples(), 0u);
    EXPECT_EQ(effect->getTailSamples(), kNoTail);
}

TEST(AudioEffect, AnswersItsInterfaces)
{
    IPtr<Effect> effect = owned(new Effect());
    // Several bases lead to FUnknown, so the cast names one path; the others are then reached by
    // query.
    FUnknown* unknown = static_cast<IAudioProcessor*>(effect.get());
    FUnknownPtr<IAudioProcessor> processor(unknown);
    FUnknownPtr<IProcessContextRequirements> requirements(unknown);
    FUnknownPtr<IComponent> component(unknown);
    FUnknownPtr<IConnectionPoint> connection(unknown);
    EXPECT_TRUE(processor);
    EXPECT_TRUE(component);
    EXPECT_TRUE(connection);
    ASSERT_TRUE(requirements);
    EXPECT_EQ(requirements->getProcessContextRequirements(), 0u);
    // The interface pointer was obtained before this change and must still report the new flag.
    effect->require(IProcessContextRequirements::kNeedTempo);
    EXPECT_EQ(requirements->getProcessContextRequirements(),
              static_cast<uint32>(IProcessContextRequirements::kNeedTempo));
    EXPECT_FALSE(FUnknownPtr<IEditController>(unknown));
}

} // namespace
} // namespace Steinberg::Vst

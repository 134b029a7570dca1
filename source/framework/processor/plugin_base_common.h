// kiv::PluginBaseCommon: the framework's audio processor component, the same for every product.
#pragma once

#include "framework/param_spec.h"
#include "framework/processor/event_hub.h"
#include "framework/processor/param_registry.h"

#include "vst3/audio_effect.h"

#include <atomic>
#include <cstddef>

namespace kiv
{

class PluginBaseCommon : public Steinberg::Vst::AudioEffect
{
public:
    PluginBaseCommon();

    //---IComponent---
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) SMTG_OVERRIDE;

    //---IAudioProcessor---
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API getLatencySamples() SMTG_OVERRIDE { return 0; }
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API getTailSamples() SMTG_OVERRIDE { return Steinberg::Vst::kNoTail; }

    //---IConnectionPoint---
    // "kiv.cc.map" installs the controller map; every other message goes to the SDK.
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;

    // Inspection.
    bool isFaulted() const { return faulted; }
    const ParamRegistry& paramRegistry() const { return registry; }
    const EventHub& eventHub() const { return blockState; }

    static constexpr int32_t kMapInstallAttempts = 16;
    static constexpr size_t kStateReadCapacity = 128;

protected:
    EventHub& hub() { return blockState; }
    bool registerParams(const ParamSpec* specs, size_t count);
    bool registerParam(Steinberg::Vst::ParamID id, ParamDelivery delivery, double normalizedDefault);
    ParamRegistry& params() { return registry; }

    // Hands every registered value to the dispatcher after a state load, in registry order.
    void redeliverStoredValues(IParamDispatcher& dispatcher);
    // Stores a delivered value as the parameter's current value.
    void storeValue(Steinberg::Vst::ParamID id, double value);

    EventHub blockState;
    ParamRegistry registry;
    bool faulted = false;
    std::atomic<bool> stateDirty{false};
};

} // namespace kiv

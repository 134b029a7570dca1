// kiv::PluginBase<T>: binds the process frame to the product class T by direct calls.
#pragma once

#include "framework/entry_guard.h"
#include "framework/processor/audio_pass_through.h"
#include "framework/processor/host_transport.h"
#include "framework/processor/param_dispatcher.h"
#include "framework/processor/plugin_base_common.h"
#include "framework/processor/transport.h"

#include "pluginterfaces/base/funknown.h"

namespace kiv
{

// T provides processBlock(EventHub&, const Transport&), onParam(ParamID, double), reset() and
// setSampleRate(double), reachable from PluginBase<T> (public, or with PluginBase<T> a friend).
template <class T> class PluginBase : public PluginBaseCommon, public IParamDispatcher
{
public:
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) SMTG_OVERRIDE
    {
        return guardEntry(
            [&]() -> Steinberg::tresult
            {
                const Steinberg::tresult result = PluginBaseCommon::setActive(state);
                if (state && result == Steinberg::kResultOk)
                    product().reset();
                return result;
            });
    }

    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) SMTG_OVERRIDE
    {
        return guardEntry(
            [&]() -> Steinberg::tresult
            {
                const Steinberg::tresult result = PluginBaseCommon::setupProcessing(setup);
                if (result != Steinberg::kResultOk)
                    return result;
                if (setup.sampleRate != lastSampleRate) // NaN always differs
                {
                    lastSampleRate = setup.sampleRate;
                    product().setSampleRate(setup.sampleRate);
                }
                return result;
            });
    }

    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE
    {
        if (!faulted && data.symbolicSampleSize == Steinberg::Vst::kSample32)
        {
            try
            {
                if (!runBlock(data))
                    return Steinberg::kResultOk; // a parameter flush leaves the audio alone
            }
            catch (...)
            {
                // Not guardEntry: the host gets kResultOk and its audio, and the product rests until the
                // next activation.
                faulted = true;
            }
        }
        passAudioThrough(data);
        return Steinberg::kResultOk;
    }

    //---IParamDispatcher---
    void onParamChange(Steinberg::Vst::ParamID id, double value, Steinberg::int32) override
    {
        storeValue(id, value);
        product().onParam(id, value);
    }
    void onParamChangeReset(Steinberg::Vst::ParamID id, double value, Steinberg::int32) override
    {
        storeValue(id, value);
        product().onParam(id, value);
        product().reset();
    }
    void onTrigger(Steinberg::Vst::ParamID, Steinberg::int32) override {}
    void onBlockParamChange(Steinberg::Vst::ParamID id, double value) override
    {
        storeValue(id, value);
        product().onParam(id, value);
    }

    double lastKnownSampleRate() const { return lastSampleRate; }
    double lastKnownTempo() const { return lastTempo; }

protected:
    explicit PluginBase(const Steinberg::FUID& controllerClassId)
    {
        registry.acceptParams = true;
        registry.acceptResetParams = true;
        registry.acceptTriggers = false;
        setControllerClass(controllerClassId);
        hub().setDispatcher(this);
    }

private:
    T& product() { return static_cast<T&>(*this); }

    // A block's work after the checks and before the audio: stored values, inputs, the product, outputs.
    // False for a parameter flush, whose audio is not touched.
    bool runBlock(Steinberg::Vst::ProcessData& data)
    {
        // A plain load first, so that a block without a new state pays no locked instruction.
        if (stateDirty.load(std::memory_order_relaxed) &&
            stateDirty.exchange(false, std::memory_order_acquire))
            redeliverStoredValues(*this);
        EventHub& blockHub = hub();
        blockHub.readInputs(data, registry);
        if (data.numSamples <= 0)
        {
            blockHub.flushWithoutPosition();
            blockHub.clearOutputEvents();
            return false;
        }
        const Transport transport = readTransport(data.processContext, lastTempo);
        lastTempo = transport.tempo;
        product().processBlock(blockHub, transport);
        blockHub.writeOutputs(data);
        return true;
    }

    double lastSampleRate = -1.0;
    double lastTempo = 120.0;
};

} // namespace kiv

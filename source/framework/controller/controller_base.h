// kiv::ControllerBase: the framework's edit controller; it answers the VST 3 calls and hands the work to its
// parameter registration, catch slots, map publisher and state chunks.
#pragma once

#include "framework/controller/catch_slots.h"
#include "framework/controller/cc_map_publisher.h"
#include "framework/controller/ui_scale.h"
#include "framework/param_spec.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

class ControllerBase : public Steinberg::Vst::EditControllerEx1, public Steinberg::Vst::IMidiMapping
{
public:
    using tresult = Steinberg::tresult;
    using int16 = Steinberg::int16;
    using int32 = Steinberg::int32;
    using uint16 = Steinberg::uint16;
    using ParamID = Steinberg::Vst::ParamID;
    using ParamValue = Steinberg::Vst::ParamValue;

    ControllerBase() = default;

    // IPluginBase: registers the product's parameters, then the pass-through parameters.
    tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    // IConnectionPoint: connects, then tells the processor what the catch parameters carry.
    tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;
    // IConnectionPoint: the SDK's, except for a text message without attributes, which it cannot read.
    tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;
    // IEditController
    tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
    tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
    tresult PLUGIN_API getState(Steinberg::IBStream* state) override;
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
    // The SDK's, with the index checked first: its container throws for an index out of range.
    tresult PLUGIN_API getParameterInfo(int32 index, Steinberg::Vst::ParameterInfo& info) override;
    // IUnitInfo: the SDK's, with the index checked first, as above.
    tresult PLUGIN_API getUnitInfo(int32 index, Steinberg::Vst::UnitInfo& info) override;
    // IMidiMapping
    tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                   Steinberg::Vst::CtrlNumber controller,
                                                   ParamID& id) override;

    // Registers the product's parameters; the base registers none.
    virtual tresult defineParameters();
    // True: every controller of every channel reaches the processor through its pass-through parameter.
    virtual bool thruParametersEnabled() const;
    // Which parameter carries (bus, channel, controller); writes `id` only on kResultOk.
    virtual tresult midiControllerAssignment(int32 busIndex, int16 channel, int16 controller, ParamID& id);

    // Registers a table of declarations in order; stops at the first invalid one (those before stay).
    tresult addDeclaredParameters(const ParamSpec* specs, size_t count);
    // Registers the 2080 pass-through parameters, source by source, channels 0..15 within a source.
    tresult addThruParameters();

    // Slot operations for products that switch pass-through off; the catch slots check and do them.
    tresult addCatchSlot(uint16 slot, uint16 source);
    tresult addCatchSlotWithSelector(uint16 slot, uint16 ccNumber, int32 selectorId,
                                     const char16_t* selectorTitle);
    int32 catchSlotSource(uint16 slot) const;
    bool setCatchSlotSource(uint16 slot, uint16 source);
    // The current map rows, each as the little-endian 64-bit reading of its eight bytes.
    size_t buildMapRows(uint64_t* out, size_t capacity) const;
    // Sends the map and has the host re-read the mapping; safe against re-entry from restartComponent.
    void publishCcMap();
    // Sends the map only; true when the processor accepted the message.
    bool sendCcMap();

    // The editor's scale factor, kept in the UI-state chunk; always one of kUiScaleChoices.
    double uiScale() const { return uiScale_; }
    void setUiScale(double scale) { uiScale_ = snapUiScale(scale); }

    OBJ_METHODS(ControllerBase, EditControllerEx1)
    DEFINE_INTERFACES
    DEF_INTERFACE(IMidiMapping)
    END_DEFINE_INTERFACES(EditControllerEx1)
    REFCOUNT_METHODS(EditControllerEx1)

private:
    CatchSlots slots_;
    CcMapPublisher publisher_;
    double uiScale_ = kDefaultUiScale;
};

} // namespace kiv

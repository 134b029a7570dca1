// A minimal processor and controller that log every host call, to check the order a host keeps.
#pragma once

#include "public.sdk/source/vst/vstcomponent.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <string>
#include <vector>

namespace kiv::host::test
{

using CallLog = std::vector<std::string>;

// Declares a fake plug-in for testing a host: a processor and a controller built on the SDK's base
// classes, and a factory that creates them by these two ids. All three write to one log owned by
// the test, so calls to either half appear in a single sequence. Public fields set beforehand
// choose refusals and faults, and others can be read afterwards for state and counts. Objects made
// by the factory start with the default settings, so a test has to reach the object itself to
// change them.
extern const Steinberg::FUID kFakeProcessorId;
extern const Steinberg::FUID kFakeControllerId;

class FakeProcessor : public Steinberg::Vst::Component, public Steinberg::Vst::IAudioProcessor
{
public:
    // The log is borrowed and has to outlive the processor, which still writes to it in terminate
    // and disconnect.
    explicit FakeProcessor(CallLog* log);

    // What getState writes and what the controller then receives; setState replaces it unless refused.
    std::string stateBytes = "fake-state";
    bool refuseState = false;
    // Calls to process, including those that throw; they don't appear in the log.
    Steinberg::int32 processCalls = 0;
    // Makes process throw a std::runtime_error, to see how the caller deals with an exception from
    // a plug-in.
    bool throwInProcess = false;
    bool refuseActivation = false; // setActive(true) answers kResultFalse

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;

    // Every arrangement is refused, whatever the host proposes.
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement*, Steinberg::int32,
                                                     Steinberg::Vst::SpeakerArrangement*,
                                                     Steinberg::int32) override
    {
        return Steinberg::kResultFalse;
    }
    // Answers kResultFalse and leaves the caller's arrangement unwritten.
    Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection, Steinberg::int32,
                                                    Steinberg::Vst::SpeakerArrangement&) override
    {
        return Steinberg::kResultFalse;
    }
    // Accepts 32-bit samples only, so a host asking for 64-bit gets kResultFalse.
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 size) override
    {
        return size == Steinberg::Vst::kSample32 ? Steinberg::kResultOk : Steinberg::kResultFalse;
    }
    Steinberg::uint32 PLUGIN_API getLatencySamples() override { return 0; }
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::uint32 PLUGIN_API getTailSamples() override { return 0; }

    // Adds IAudioProcessor to the interfaces that queryInterface answers and leaves the others to
    // Component. The reference methods are routed to Component too, so both base classes share one
    // count.
    OBJ_METHODS(FakeProcessor, Component)
    DEFINE_INTERFACES
    DEF_INTERFACE(IAudioProcessor)
    END_DEFINE_INTERFACES(Component)
    REFCOUNT_METHODS(Component)

private:
    CallLog* log;
};

// The controller half. It keeps the processor's state apart from its own, so a test can tell which
// of the two a host delivered.
class FakeController : public Steinberg::Vst::EditController
{
public:
    explicit FakeController(CallLog* log);

    // Filled by setComponentState with up to 64 bytes; stays empty until a host passes the
    // processor's state on.
    std::string receivedState;
    // The controller's own state, as getState writes it and setState replaces it unless refused.
    std::string ownState = "fake-ui";
    // Affects setState only; setComponentState still accepts what it is given.
    bool refuseState = false;
    // Sent to the processor when connected, to see messages cross the host.
    bool greetOnConnect = true;

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
    // May send the greeting before it returns, so the other side can be notified while the host is
    // still connecting.
    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint* other) override;

private:
    CallLog* log;
};

// A factory over the two fake classes (processor first), logging into the given log.
class FakeFactory : public Steinberg::IPluginFactory
{
public:
    explicit FakeFactory(CallLog* log) : log(log) {}
    virtual ~FakeFactory() = default;

    // When false, the processor is listed under a category that isn't an audio effect; the number
    // of classes stays 2, and createInstance still makes one by its id.
    bool withProcessor = true;
    // Counts calls to release, not references held. The fake module copies it at exit, which shows
    // whether the host released the factory by then.
    Steinberg::int32 releases = 0;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // The count is fixed at 1 and release never deletes, so whoever defines the factory owns it,
    // such as the fake module with its static one.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override
    {
        ++releases;
        return 1;
    }
    Steinberg::tresult PLUGIN_API getFactoryInfo(Steinberg::PFactoryInfo* info) override;
    Steinberg::int32 PLUGIN_API countClasses() override { return 2; }
    // Index 0 is the controller and 1 the processor; any other index, or a null info, answers
    // kInvalidArgument.
    Steinberg::tresult PLUGIN_API getClassInfo(Steinberg::int32 index, Steinberg::PClassInfo* info) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::FIDString cid, Steinberg::FIDString iid,
                                                 void** obj) override;

private:
    // Borrowed, and handed to each object created, so the log has to outlive those as well as the
    // factory.
    CallLog* log;
};

} // namespace kiv::host::test

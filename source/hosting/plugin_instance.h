// One plug-in instance driven as a host drives it: create, initialize, connect, activate, process, tear down.
#pragma once

#include "hosting/component_handler.h"
#include "hosting/connection.h"
#include "hosting/host_application.h"
#include "hosting/process_block.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>
#include <string>

namespace kiv::host
{

struct InstanceSetup
{
    double sampleRate = 48000.0;
    Steinberg::int32 maxSamplesPerBlock = ProcessBlock::kDefaultCapacity;
    Steinberg::int32 symbolicSampleSize = Steinberg::Vst::kSample32;
    Steinberg::int32 processMode = Steinberg::Vst::kRealtime;
    bool connect = true;       // connect the halves through the host's proxies
    bool transferState = true; // hand the processor's state to the controller's setComponentState
    bool activate = true;      // setupProcessing, setActive(true), setProcessing(true)
    HostApplication::Faults hostFaults{};
};

// The set-up runs in host order and stops at the first failing step; ok() and error() tell which.
// Teardown (also on destruction) undoes exactly what was done, in host order: setProcessing(false),
// setActive(false), disconnect, terminate the processor then the controller, release both.
class PluginInstance
{
public:
    // Creates the first "Audio Module Class" of the factory and the controller class it names.
    explicit PluginInstance(Steinberg::IPluginFactory* factory, const InstanceSetup& setup = {});
    // Uses objects created in-process; the instance takes its own references, the caller keeps
    // (and releases) the ones it has. controller may be null for a processor on its own.
    PluginInstance(Steinberg::FUnknown* processor, Steinberg::FUnknown* controller,
                   const InstanceSetup& setup = {});
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    bool ok() const { return failure.empty(); }
    const std::string& error() const { return failure; }

    Steinberg::Vst::IComponent* component() const { return componentPtr.get(); }
    Steinberg::Vst::IAudioProcessor* processor() const { return processorPtr.get(); }
    Steinberg::Vst::IEditController* controller() const { return controllerPtr.get(); }
    HostApplication& host() { return hostApp; }
    RecordingComponentHandler& handler() { return componentHandler; }
    // Null when the halves were not connected.
    Connection* connection() { return hostConnection.get(); }
    const Steinberg::Vst::ProcessSetup& processSetup() const { return setupData; }
    // The class the processor was created from, as a preset names it; all zero for adopted objects.
    const Steinberg::TUID& processorClassId() const { return processorClass; }

    // process() with every exception caught (kInternalError).
    Steinberg::tresult process(ProcessBlock& block);
    // setActive(false) and setActive(true) again, with processing stopped around it (as a host
    // does for a sample-rate change); the new rate applies when given.
    Steinberg::tresult restart(double sampleRate = 0);
    // The processor's state through getState into the controller's setComponentState.
    Steinberg::tresult transferState();
    void teardown();

private:
    void createFromFactory(Steinberg::IPluginFactory* factory);
    void adopt(Steinberg::FUnknown* processor, Steinberg::FUnknown* controller);
    void start(const InstanceSetup& setup);
    bool check(Steinberg::tresult result, const char* step);
    Steinberg::tresult activate(const char** step);
    void deactivate();

    HostApplication hostApp;
    RecordingComponentHandler componentHandler;
    Steinberg::IPtr<Steinberg::Vst::IComponent> componentPtr;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorPtr;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPtr;
    std::unique_ptr<Connection> hostConnection;
    Steinberg::Vst::ProcessSetup setupData{};
    Steinberg::TUID processorClass{};
    std::string failure;
    bool componentInitialized = false;
    bool controllerInitialized = false;
    bool active = false;
    bool processing = false;
};

} // namespace kiv::host

// One plug-in instance driven as a host drives it.
#include "hosting/plugin_instance.h"

#include "hosting/memory_stream.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <cstring>

namespace kiv::host
{

using Steinberg::FUnknownPtr;
using Steinberg::IPtr;
using Steinberg::tresult;
using namespace Steinberg::Vst;

// Brings the two halves of a plug-in from creation to processing and back. Both constructors first
// get the interface pointers, from a factory or from given objects, and call start only while
// failure is empty. start then goes through initialize, the component handler, the connection, the
// state transfer and the activation, and leaves at the first step that check rejects. The four
// flags record how far it came; deactivate and teardown read them, so an instance that stopped
// halfway is taken down only as far as it was built.
PluginInstance::PluginInstance(Steinberg::IPluginFactory* factory, const InstanceSetup& setup)
    : hostApp(setup.hostFaults)
{
    createFromFactory(factory);
    if (ok())
        start(setup);
}

PluginInstance::PluginInstance(Steinberg::FUnknown* processor, Steinberg::FUnknown* controller,
                               const InstanceSetup& setup)
    : hostApp(setup.hostFaults)
{
    adopt(processor, controller);
    if (ok())
        start(setup);
}

PluginInstance::~PluginInstance()
{
    teardown();
}

// Turns a step's answer into a yes or no; an answer of 2 from connect leaves "connect answered 2"
// in failure, which makes ok() false.
bool PluginInstance::check(tresult result, const char* step)
{
    if (result == Steinberg::kResultOk)
        return true;
    failure = std::string(step) + " answered " + std::to_string(result);
    return false;
}

void PluginInstance::createFromFactory(Steinberg::IPluginFactory* factory)
{
    if (factory == nullptr)
    {
        failure = "no factory";
        return;
    }
    const Steinberg::int32 count = factory->countClasses();
    for (Steinberg::int32 i = 0; i < count; ++i)
    {
        Steinberg::PClassInfo info{};
        if (factory->getClassInfo(i, &info) != Steinberg::kResultOk)
            continue;
        // Bounded by the field's size, because a category that fills the field need not end in a
        // zero.
        if (std::strncmp(info.category, kVstAudioEffectClass, Steinberg::PClassInfo::kCategorySize) != 0)
            continue;
        void* object = nullptr;
        if (!check(factory->createInstance(info.cid, IComponent::iid, &object), "createInstance (processor)"))
            return;
        if (object == nullptr)
        {
            failure = "createInstance (processor) gave no object";
            return;
        }
        // createInstance hands over a reference; owned takes it without adding another, so the
        // smart pointer's release is the matching one.
        componentPtr = Steinberg::owned(static_cast<IComponent*>(object));
        std::memcpy(processorClass, info.cid, sizeof processorClass);
        break;
    }
    if (!componentPtr)
    {
        failure = "the factory has no \"Audio Module Class\"";
        return;
    }
    processorPtr = FUnknownPtr<IAudioProcessor>(componentPtr);
    if (!processorPtr)
    {
        failure = "the processor has no IAudioProcessor";
        return;
    }
    // A single-object plug-in is its own controller.
    if (auto self = FUnknownPtr<IEditController>(componentPtr))
    {
        controllerPtr = self;
        return;
    }
    Steinberg::TUID controllerId{};
    if (!check(componentPtr->getControllerClassId(controllerId), "getControllerClassId"))
        return;
    void* object = nullptr;
    if (!check(factory->createInstance(controllerId, IEditController::iid, &object),
               "createInstance (controller)"))
        return;
    if (object == nullptr)
    {
        failure = "createInstance (controller) gave no object";
        return;
    }
    controllerPtr = Steinberg::owned(static_cast<IEditController*>(object));
}

void PluginInstance::adopt(Steinberg::FUnknown* processor, Steinberg::FUnknown* controller)
{
    if (processor == nullptr)
    {
        failure = "no processor";
        return;
    }
    // FUnknownPtr asks the object for the interface and holds its own reference, which leaves the
    // caller's untouched.
    componentPtr = FUnknownPtr<IComponent>(processor);
    processorPtr = FUnknownPtr<IAudioProcessor>(processor);
    if (!componentPtr || !processorPtr)
    {
        failure = "the processor lacks IComponent or IAudioProcessor";
        return;
    }
    if (controller != nullptr)
    {
        controllerPtr = FUnknownPtr<IEditController>(controller);
        if (!controllerPtr)
            failure = "the controller lacks IEditController";
    }
}

void PluginInstance::start(const InstanceSetup& setup)
{
    if (!check(componentPtr->initialize(&hostApp), "processor initialize"))
        return;
    componentInitialized = true;
    // An object that serves as both halves has already been initialized through componentPtr; a
    // second initialize, and later a second terminate, must not reach it. controllerInitialized
    // then stays false, and no connection is made.
    const bool separateController =
        controllerPtr && controllerPtr.get() != FUnknownPtr<IEditController>(componentPtr).get();
    if (controllerPtr && separateController)
    {
        if (!check(controllerPtr->initialize(&hostApp), "controller initialize"))
            return;
        controllerInitialized = true;
    }
    if (controllerPtr)
    {
        if (!check(controllerPtr->setComponentHandler(&componentHandler), "setComponentHandler"))
            return;
    }
    if (controllerPtr && separateController && setup.connect)
    {
        hostConnection = std::make_unique<Connection>(componentPtr, controllerPtr);
        if (!check(hostConnection->connect(), "connect"))
            return;
    }
    if (controllerPtr && setup.transferState)
    {
        if (!check(transferState(), "state transfer"))
            return;
    }
    // Filled in even when activation is not wanted, so that restart can later activate with these
    // values.
    setupData.processMode = setup.processMode;
    setupData.symbolicSampleSize = setup.symbolicSampleSize;
    setupData.maxSamplesPerBlock = setup.maxSamplesPerBlock;
    setupData.sampleRate = setup.sampleRate;
    if (!setup.activate)
        return;
    const char* step = "";
    const tresult result = activate(&step);
    check(result, step);
}

tresult PluginInstance::transferState()
{
    if (!componentPtr || !controllerPtr)
        return Steinberg::kNotInitialized;
    MemoryStream stream;
    const tresult got = componentPtr->getState(&stream);
    if (got != Steinberg::kResultOk)
        return got;
    // getState leaves the position behind the bytes it wrote; without the rewind the controller
    // would find nothing to read.
    stream.rewind();
    return controllerPtr->setComponentState(&stream);
}

tresult PluginInstance::process(ProcessBlock& block)
{
    if (!processorPtr)
        return Steinberg::kNotInitialized;
    try
    {
        return processorPtr->process(block.data());
    }
    catch (...)
    {
        return Steinberg::kInternalError;
    }
}

// step is set before each call, so on a failing return it names the call that failed. VST 3 fixes
// the order: set up while inactive, then active, then processing.
tresult PluginInstance::activate(const char** step)
{
    *step = "setupProcessing";
    tresult result = processorPtr->setupProcessing(setupData);
    if (result != Steinberg::kResultOk)
        return result;
    *step = "setActive (true)";
    result = componentPtr->setActive(true);
    if (result != Steinberg::kResultOk)
        return result;
    // Set at once, so that deactivate still undoes setActive when setProcessing is refused.
    active = true;
    *step = "setProcessing (true)";
    result = processorPtr->setProcessing(true);
    // Processors that ignore the processing state answer kNotImplemented, as the SDK's default does.
    if (result != Steinberg::kResultOk && result != Steinberg::kNotImplemented)
        return result;
    processing = true;
    return Steinberg::kResultOk;
}

void PluginInstance::deactivate()
{
    // The reverse order of activate. The flags are cleared whatever the plug-in answers, so a
    // second call does nothing.
    if (processing)
        processorPtr->setProcessing(false);
    processing = false;
    if (active)
        componentPtr->setActive(false);
    active = false;
}

tresult PluginInstance::restart(double sampleRate)
{
    if (!componentPtr)
        return Steinberg::kNotInitialized;
    deactivate();
    if (sampleRate > 0)
        setupData.sampleRate = sampleRate;
    // The step's name is dropped: a failed restart shows in the returned result, not in error().
    const char* step = "";
    return activate(&step);
}

void PluginInstance::teardown()
{
    // May run twice, as when the owner calls it before the destructor does: with the flags and
    // pointers cleared, the second run makes no calls into the plug-in. Afterwards process and
    // restart answer kNotInitialized.
    deactivate();
    if (hostConnection)
        hostConnection->disconnect();
    if (componentInitialized)
        componentPtr->terminate();
    componentInitialized = false;
    if (controllerInitialized)
        controllerPtr->terminate();
    controllerInitialized = false;
    // The proxies hold references to both halves; they go before the halves are released.
    hostConnection.reset();
    processorPtr = nullptr;
    controllerPtr = nullptr;
    componentPtr = nullptr;
}

} // namespace kiv::host

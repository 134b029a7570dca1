// A minimal processor and controller that log every host call.
#include "fake_plugin.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstring>
#include <stdexcept>

namespace kiv::host::test
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Implements a fake processor, controller and factory whose calls leave their names in a shared
// log, so that a test can compare the order in which a host makes them. Most methods log first and
// then pass the call to the SDK base class or give a fixed answer, which flags can turn into a
// refusal. State is plain text that passes through the two stream helpers here, and the
// processor's text can travel on to the controller through setComponentState.
tresult writeText(IBStream* stream, const std::string& text)
{
    if (stream == nullptr)
        return kInvalidArgument;
    int32 written = 0;
    return stream->write(const_cast<char*>(text.data()), static_cast<int32>(text.size()), &written);
}

// Up to 64 bytes of the stream into `text`, unless the stream fails.
tresult readText(IBStream* stream, std::string& text)
{
    char buffer[64]{};
    int32 got = 0;
    if (stream == nullptr || stream->read(buffer, sizeof(buffer), &got) != kResultOk)
        return kResultFalse;
    // Takes exactly the bytes read, with no need for a closing zero; a successful read of 0 bytes
    // empties the text.
    text.assign(buffer, static_cast<size_t>(got));
    return kResultOk;
}

} // namespace

const FUID kFakeProcessorId(0x6B697601, 0x11111111, 0x22222222, 0x33333333);
const FUID kFakeControllerId(0x6B697602, 0x44444444, 0x55555555, 0x66666666);

// Names the controller that belongs to this processor, so a host can ask for its class id and have
// the factory create it.
FakeProcessor::FakeProcessor(CallLog* calls) : log(calls)
{
    setControllerClass(kFakeControllerId);
}

// Logged before the base class runs, so the call shows up even when the base refuses it.
tresult PLUGIN_API FakeProcessor::initialize(FUnknown* context)
{
    log->push_back("processor initialize");
    return Component::initialize(context);
}

tresult PLUGIN_API FakeProcessor::terminate()
{
    log->push_back("processor terminate");
    return Component::terminate();
}

// Only activation can be refused: with refuseActivation set, true answers kResultFalse and false
// still answers kResultOk. The log has the call either way.
tresult PLUGIN_API FakeProcessor::setActive(TBool state)
{
    log->push_back(state ? "setActive true" : "setActive false");
    return state && refuseActivation ? kResultFalse : kResultOk;
}

tresult PLUGIN_API FakeProcessor::getState(IBStream* state)
{
    log->push_back("getState");
    return writeText(state, stateBytes);
}

// A refusal leaves both the stream and stateBytes untouched.
tresult PLUGIN_API FakeProcessor::setState(IBStream* state)
{
    log->push_back("setState");
    return refuseState ? kResultFalse : readText(state, stateBytes);
}

tresult PLUGIN_API FakeProcessor::connect(IConnectionPoint* other)
{
    log->push_back("processor connect");
    return Component::connect(other);
}

tresult PLUGIN_API FakeProcessor::disconnect(IConnectionPoint* other)
{
    log->push_back("processor disconnect");
    return Component::disconnect(other);
}

tresult PLUGIN_API FakeProcessor::notify(IMessage* message)
{
    // A missing message or id is logged as an empty name, since a std::string must not be built
    // from a null pointer.
    const char* id = message ? message->getMessageID() : nullptr;
    log->push_back(std::string("processor notify ") + (id ? id : ""));
    return kResultOk;
}

// The rate is cut to a whole number for the log, so 48000.0 gives "setupProcessing 48000". The
// setup itself is not kept.
tresult PLUGIN_API FakeProcessor::setupProcessing(ProcessSetup& setup)
{
    log->push_back("setupProcessing " + std::to_string(static_cast<int>(setup.sampleRate)));
    return kResultOk;
}

// Answers kNotImplemented for both states, so a host under test meets something other than
// kResultOk here.
tresult PLUGIN_API FakeProcessor::setProcessing(TBool state)
{
    log->push_back(state ? "setProcessing true" : "setProcessing false");
    return kNotImplemented;
}

tresult PLUGIN_API FakeProcessor::process(ProcessData&)
{
    // Counted before the throw, so a call that faults is included. Blocks are counted and not
    // logged, which keeps the log to the calls around them.
    ++processCalls;
    if (throwInProcess)
        throw std::runtime_error("fault in process");
    return kResultOk;
}

FakeController::FakeController(CallLog* calls) : log(calls) {}

tresult PLUGIN_API FakeController::initialize(FUnknown* context)
{
    log->push_back("controller initialize");
    return EditController::initialize(context);
}

tresult PLUGIN_API FakeController::terminate()
{
    log->push_back("controller terminate");
    return EditController::terminate();
}

tresult PLUGIN_API FakeController::setComponentState(IBStream* state)
{
    log->push_back("setComponentState");
    return readText(state, receivedState);
}

tresult PLUGIN_API FakeController::getState(IBStream* state)
{
    log->push_back("controller getState");
    return writeText(state, ownState);
}

tresult PLUGIN_API FakeController::setState(IBStream* state)
{
    log->push_back("controller setState");
    return refuseState ? kResultFalse : readText(state, ownState);
}

// Setting and clearing the handler get different entries, so a test can see that the host took it
// back.
tresult PLUGIN_API FakeController::setComponentHandler(IComponentHandler* handler)
{
    log->push_back(handler ? "setComponentHandler" : "setComponentHandler null");
    return EditController::setComponentHandler(handler);
}

tresult PLUGIN_API FakeController::connect(IConnectionPoint* other)
{
    log->push_back("controller connect");
    // The base class has to store the peer first, because sendMessage goes to that peer. When it
    // refuses, no greeting is sent.
    const tresult result = EditController::connect(other);
    if (result == kResultOk && greetOnConnect)
    {
        // The message comes from the host context given to initialize; without one there is
        // nothing to send, and the connection still succeeds.
        if (IPtr<IMessage> message = owned(allocateMessage()))
        {
            message->setMessageID("hello");
            sendMessage(message);
        }
    }
    return result;
}

tresult PLUGIN_API FakeController::disconnect(IConnectionPoint* other)
{
    log->push_back("controller disconnect");
    return EditController::disconnect(other);
}

// Hands itself out without addRef, as its lifetime doesn't depend on a count. Other interfaces,
// the later factory versions among them, are refused.
tresult PLUGIN_API FakeFactory::queryInterface(const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual(iid, IPluginFactory::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
    {
        *obj = this;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API FakeFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info == nullptr)
        return kInvalidArgument;
    *info = PFactoryInfo("kiv", "", "", PFactoryInfo::kUnicode);
    return kResultOk;
}

tresult PLUGIN_API FakeFactory::getClassInfo(int32 index, PClassInfo* info)
{
    if (info == nullptr || index < 0 || index > 1)
        return kInvalidArgument;
    // The controller is listed first, so the host has to look for the processor's category.
    if (index == 0)
    {
        TUID id;
        kFakeControllerId.toTUID(id);
        *info = PClassInfo(id, PClassInfo::kManyInstances, kVstComponentControllerClass, "Fake Controller");
    }
    else
    {
        TUID id;
        // Without a processor the class stays in the list under another category, so a host that
        // searches by category goes through both entries and finds none.
        kFakeProcessorId.toTUID(id);
        *info = PClassInfo(id, PClassInfo::kManyInstances,
                           withProcessor ? kVstAudioEffectClass : "Something Else", "Fake Processor");
    }
    return kResultOk;
}

tresult PLUGIN_API FakeFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    *obj = nullptr;
    FUnknown* created = nullptr;
    // Both classes reach FUnknown through several bases, so the cast names one interface to settle
    // which path is meant.
    if (FUnknownPrivate::iidEqual(cid, kFakeProcessorId.toTUID()))
        created = static_cast<IAudioProcessor*>(new FakeProcessor(log));
    else if (FUnknownPrivate::iidEqual(cid, kFakeControllerId.toTUID()))
        created = static_cast<IEditController*>(new FakeController(log));
    if (created == nullptr)
        return kNoInterface;
    // The new object holds one reference from its creation and gains a second when the query
    // succeeds. The release below drops the first: the caller is left with one, or the object is
    // destroyed if the interface was refused.
    const tresult result = created->queryInterface(iid, obj);
    created->release();
    return result == kResultOk ? kResultOk : kNoInterface;
}

} // namespace kiv::host::test

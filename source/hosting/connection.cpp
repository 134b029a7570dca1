// Connecting a processor and its controller through their connection points.
#include "hosting/connection.h"

namespace kiv::host
{

using Steinberg::FUnknownPtr;
using Steinberg::IPtr;
using Steinberg::tresult;
using Steinberg::Vst::IConnectionPoint;

namespace
{
IPtr<IConnectionPoint> pointOf(Steinberg::FUnknown* object)
{
    if (object == nullptr)
        return nullptr;
    return FUnknownPtr<IConnectionPoint>(object);
}

tresult firstFailure(tresult a, tresult b)
{
    return a != Steinberg::kResultOk ? a : b;
}
} // namespace

namespace
{
using PairOperation = tresult (PLUGIN_API IConnectionPoint::*)(IConnectionPoint*);

// Runs the operation on each half with the other as argument, the processor first.
tresult bothWays(Steinberg::Vst::IComponent* component, Steinberg::Vst::IEditController* controller,
                 PairOperation operation)
{
    auto a = pointOf(component);
    auto b = pointOf(controller);
    if (!a || !b)
        return Steinberg::kNoInterface;
    const tresult first = (a.get()->*operation)(b);
    return firstFailure(first, (b.get()->*operation)(a));
}
} // namespace

tresult connectPair(Steinberg::Vst::IComponent* component, Steinberg::Vst::IEditController* controller)
{
    return bothWays(component, controller, &IConnectionPoint::connect);
}

tresult disconnectPair(Steinberg::Vst::IComponent* component, Steinberg::Vst::IEditController* controller)
{
    return bothWays(component, controller, &IConnectionPoint::disconnect);
}

ConnectionProxy::ConnectionProxy(IConnectionPoint* from) : source(from) {}

ConnectionProxy::~ConnectionProxy() = default;

std::vector<std::string> ConnectionProxy::messageIds() const
{
    std::vector<std::string> ids;
    for (const auto& message : passed)
    {
        const char* id = message ? message->getMessageID() : nullptr;
        ids.emplace_back(id != nullptr ? id : "");
    }
    return ids;
}

void ConnectionProxy::clearMessages()
{
    passed.clear();
    results.clear();
}

tresult PLUGIN_API ConnectionProxy::connect(IConnectionPoint* other)
{
    if (other == nullptr)
        return Steinberg::kInvalidArgument;
    if (destination)
        return Steinberg::kResultFalse;
    if (!source)
        return Steinberg::kNotInitialized;
    destination = other;
    const tresult result = source->connect(this);
    if (result != Steinberg::kResultOk)
        destination = nullptr;
    return result;
}

tresult PLUGIN_API ConnectionProxy::disconnect(IConnectionPoint* other)
{
    if (other == nullptr)
        return Steinberg::kInvalidArgument;
    if (!destination || other != destination.get())
        return Steinberg::kResultFalse;
    const tresult result = source ? source->disconnect(this) : Steinberg::kResultOk;
    destination = nullptr;
    return result;
}

tresult PLUGIN_API ConnectionProxy::notify(Steinberg::Vst::IMessage* message)
{
    if (message == nullptr)
        return Steinberg::kInvalidArgument;
    if (!destination)
        return Steinberg::kResultFalse;
    const tresult result = destination->notify(message);
    try
    {
        passed.emplace_back(message);
        results.push_back(result);
    }
    catch (...)
    {
        // Keeping a copy is only for inspection; the message itself went through.
    }
    return result;
}

Connection::Connection(Steinberg::Vst::IComponent* component, Steinberg::Vst::IEditController* controller)
    : componentPoint(pointOf(component)), controllerPoint(pointOf(controller)),
      fromProcessor(std::make_unique<ConnectionProxy>(componentPoint)),
      fromController(std::make_unique<ConnectionProxy>(controllerPoint))
{
}

Connection::~Connection()
{
    disconnect();
}

tresult Connection::connect()
{
    if (!componentPoint || !controllerPoint)
        return Steinberg::kNoInterface;
    const tresult first = fromProcessor->connect(controllerPoint);
    if (first != Steinberg::kResultOk)
        return first;
    const tresult second = fromController->connect(componentPoint);
    if (second != Steinberg::kResultOk)
        fromProcessor->disconnect(controllerPoint);
    return second;
}

tresult Connection::disconnect()
{
    tresult result = Steinberg::kResultOk;
    if (fromController->connected())
        result = fromController->disconnect(componentPoint);
    if (fromProcessor->connected())
        result = firstFailure(result, fromProcessor->disconnect(controllerPoint));
    return result;
}

} // namespace kiv::host

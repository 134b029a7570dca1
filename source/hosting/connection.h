// Connecting a processor and its controller through their connection points, as a host does.
#pragma once

#include "hosting/host_object.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::host
{

// Connects the two halves directly, each to the other. kNoInterface when either lacks a
// connection point, otherwise the first failing answer or kResultOk.
Steinberg::tresult connectPair(Steinberg::Vst::IComponent* component,
                               Steinberg::Vst::IEditController* controller);
Steinberg::tresult disconnectPair(Steinberg::Vst::IComponent* component,
                                  Steinberg::Vst::IEditController* controller);

// One direction of a host-side connection: the source's peer is this proxy, which forwards every
// message to the destination and keeps it for inspection.
class ConnectionProxy : public HostOwned<Steinberg::Vst::IConnectionPoint>
{
public:
    explicit ConnectionProxy(Steinberg::Vst::IConnectionPoint* source);
    ~ConnectionProxy() override;

    // Messages passed on so far (each kept alive), and the destination's answers.
    const std::vector<Steinberg::IPtr<Steinberg::Vst::IMessage>>& messages() const { return passed; }
    const std::vector<Steinberg::tresult>& answers() const { return results; }
    // Identifiers of the messages passed on, in order.
    std::vector<std::string> messageIds() const;
    void clearMessages();

    bool connected() const { return destination != nullptr; }

    // Makes this proxy the source's peer and remembers the destination.
    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;

private:
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> source;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> destination;
    std::vector<Steinberg::IPtr<Steinberg::Vst::IMessage>> passed;
    std::vector<Steinberg::tresult> results;
};

// Both directions between a processor and its controller, through proxies.
class Connection
{
public:
    Connection(Steinberg::Vst::IComponent* component, Steinberg::Vst::IEditController* controller);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The processor is connected first, then the controller (which may send its first message at once).
    Steinberg::tresult connect();
    // Idempotent.
    Steinberg::tresult disconnect();

    // What the controller sent the processor, and the other way.
    ConnectionProxy* controllerToProcessor() { return fromController.get(); }
    ConnectionProxy* processorToController() { return fromProcessor.get(); }

private:
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentPoint;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerPoint;
    std::unique_ptr<ConnectionProxy> fromProcessor;
    std::unique_ptr<ConnectionProxy> fromController;
};

} // namespace kiv::host

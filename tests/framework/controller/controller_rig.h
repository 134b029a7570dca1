// Test doubles around a controller: a configurable product controller, a recording processor peer, and a rig
// that wires them to the test host's application and component handler.
#pragma once

#include "framework/controller/controller_base_t.h"
#include "framework/param_spec.h"
#include "hosting/component_handler.h"
#include "hosting/host_application.h"
#include "hosting/host_object.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiv::test
{

// A product controller whose declarations and pass-through choice each test sets before initialize.
class TestController : public ControllerBaseT<TestController>
{
public:
    Steinberg::tresult defineParameters() override { return define ? define(*this) : Steinberg::kResultOk; }
    bool thruParametersEnabled() const override { return thru; }

    bool thru = true;
    std::function<Steinberg::tresult(TestController&)> define;
};

// The processor's end of the connection: keeps each message's identifier and its "rows" bytes.
class RecordingPeer : public host::HostOwned<Steinberg::Vst::IConnectionPoint>
{
public:
    struct Received
    {
        std::string id;
        std::vector<uint8_t> rows;
        bool hasRows = false;
    };

    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint*) override
    {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint*) override
    {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override
    {
        Received r;
        if (const char* id = message->getMessageID())
            r.id = id;
        const void* data = nullptr;
        Steinberg::uint32 size = 0;
        if (auto* attributes = message->getAttributes();
            attributes != nullptr && attributes->getBinary("rows", data, size) == Steinberg::kResultOk)
        {
            r.hasRows = true;
            r.rows.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        }
        received.push_back(r);
        return answer;
    }

    std::vector<Received> received;
    Steinberg::tresult answer = Steinberg::kResultOk;
};

// The source carried by row `index` of a received rows attribute.
inline int16_t rowSource(const std::vector<uint8_t>& rows, size_t index)
{
    return static_cast<int16_t>(rows[index * 8 + 6] | (rows[index * 8 + 7] << 8));
}

// One controller with a host around it. The controller is created first and terminated last.
struct ControllerRig
{
    ControllerRig() : controller(Steinberg::owned(new TestController)) {}
    ~ControllerRig()
    {
        controller->disconnect(&peer);
        controller->terminate();
    }

    Steinberg::tresult initialize()
    {
        return controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host));
    }
    Steinberg::tresult connect() { return controller->connect(&peer); }
    int restarts() const { return handler.count(host::HandlerCallKind::RestartComponent); }

    host::HostApplication host;
    host::RecordingComponentHandler handler;
    RecordingPeer peer;
    Steinberg::IPtr<TestController> controller;
};

// A CcNumber declaration that becomes catch slot `slot` (selector `id`) when pass-through is off.
inline ParamSpec ccNumberSpec(Steinberg::Vst::ParamID id, uint16_t slot, double defaultCc)
{
    static constexpr char16_t kTitle[] = u"Controller";
    static constexpr char16_t kNone[] = u"";
    return ParamSpec{
        id,  kTitle, 10, kNone, 0, ParamKind::CcNumber, 0.0, 127.0, 1.0, defaultCc, ParamDelivery::Block,
        slot};
}

inline ParamSpec steppedSpec(Steinberg::Vst::ParamID id)
{
    static constexpr char16_t kTitle[] = u"Steps";
    static constexpr char16_t kUnits[] = u"s";
    return ParamSpec{id, kTitle, 5, kUnits, 1, ParamKind::Stepped, 0.5, 10.0, 0.5, 5.0, ParamDelivery::Sample,
                     0};
}

} // namespace kiv::test

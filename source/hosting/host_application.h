// The host context handed to initialize(): names the host and creates messages and attribute lists.
#pragma once

#include "hosting/host_object.h"

#include "pluginterfaces/vst/ivsthostapplication.h"

namespace kiv::host
{

class HostApplication : public HostOwned<Steinberg::Vst::IHostApplication>
{
public:
    // Ways to make message creation go wrong, for the plug-in's error paths.
    struct Faults
    {
        bool refuseMessages = false;            // createInstance of a message fails
        bool messagesWithoutAttributes = false; // messages come without an attribute list
        bool refuseBinary = false;              // attribute lists refuse setBinary
    };

    HostApplication() = default;
    explicit HostApplication(Faults faults) : faults(faults) {}

    void setFaults(Faults newFaults) { faults = newFaults; }
    int messagesCreated() const { return messageCount; }

    // "kiv test host"
    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID iid,
                                                 void** obj) override;

private:
    Faults faults;
    int messageCount = 0;
};

} // namespace kiv::host

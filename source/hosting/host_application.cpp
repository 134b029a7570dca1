// The host context handed to initialize().
#include "hosting/host_application.h"

#include "hosting/message.h"

namespace kiv::host
{

using Steinberg::tresult;
using Steinberg::FUnknownPrivate::iidEqual;
using Steinberg::Vst::IAttributeList;
using Steinberg::Vst::IMessage;

// Names the host and creates messages and attribute lists for a plug-in, while the faults set on
// the object decide which creations fail or come out limited. A created object leaves with the one
// reference it was born with, and the caller has to release it.
tresult PLUGIN_API HostApplication::getName(Steinberg::Vst::String128 name)
{
    if (name == nullptr)
        return Steinberg::kInvalidArgument;
    const char* text = "kiv test host";
    int i = 0;
    for (; text[i] != 0; ++i)
        name[i] = static_cast<Steinberg::Vst::TChar>(text[i]);
    // The 13 characters and this zero fit the 128 of String128; the loop itself has no bound.
    name[i] = 0;
    return Steinberg::kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(Steinberg::TUID cid, Steinberg::TUID iid, void** obj)
{
    if (obj == nullptr)
        return Steinberg::kInvalidArgument;
    *obj = nullptr;
    if (cid == nullptr || iid == nullptr)
        return Steinberg::kInvalidArgument;
    // Both ids must name the same interface; a mixed pair ends in kNoInterface.
    if (iidEqual(cid, IMessage::iid) && iidEqual(iid, IMessage::iid))
    {
        if (faults.refuseMessages)
            return Steinberg::kOutOfMemory;
        Message* message = nullptr;
        // An exception must not cross into the plug-in, so a failed allocation becomes a result
        // code.
        try
        {
            message = new Message(!faults.messagesWithoutAttributes, faults.refuseBinary);
        }
        catch (...)
        {
            return Steinberg::kOutOfMemory;
        }
        // Counted only after construction, so refused or failed messages don't show in
        // messagesCreated.
        ++messageCount;
        *obj = static_cast<IMessage*>(message);
        return Steinberg::kResultOk;
    }
    if (iidEqual(cid, IAttributeList::iid) && iidEqual(iid, IAttributeList::iid))
    {
        AttributeList* list = nullptr;
        try
        {
            list = new AttributeList(faults.refuseBinary);
        }
        catch (...)
        {
            return Steinberg::kOutOfMemory;
        }
        *obj = static_cast<IAttributeList*>(list);
        return Steinberg::kResultOk;
    }
    return Steinberg::kNoInterface;
}

} // namespace kiv::host

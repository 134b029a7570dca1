// A reference-counted handler object that the host's Linux run loop holds while it is registered.
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <atomic>

namespace VSTGUI::X11
{

/** Starts with one reference, the creator's; deletes itself when the last is released. */
template <typename Interface> class RunLoopHandler : public Interface
{
public:
    RunLoopHandler() = default;
    RunLoopHandler(const RunLoopHandler&) = delete;
    RunLoopHandler& operator=(const RunLoopHandler&) = delete;
    virtual ~RunLoopHandler() = default;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (obj == nullptr)
            return Steinberg::kInvalidArgument;
        if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid) ||
            Steinberg::FUnknownPrivate::iidEqual(iid, Interface::iid))
        {
            addRef();
            *obj = static_cast<Interface*>(this);
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override
    {
        const Steinberg::uint32 left = --references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<Steinberg::uint32> references{1};
};

} // namespace VSTGUI::X11

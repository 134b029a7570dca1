// The host's event list for one block, preallocated.
#pragma once

#include "hosting/host_object.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <memory>
#include <span>

namespace kiv::host
{

// Events in the order they were added. The storage is allocated up front, so adding and clearing
// never allocate; a full list refuses further events.
class EventList : public HostOwned<Steinberg::Vst::IEventList>
{
public:
    static constexpr Steinberg::int32 kDefaultCapacity = 4096;

    explicit EventList(Steinberg::int32 capacity = kDefaultCapacity);

    void clear() { used = 0; }
    Steinberg::int32 capacity() const { return maxEvents; }
    std::span<const Steinberg::Vst::Event> all() const { return {events.get(), static_cast<size_t>(used)}; }
    // Throws std::out_of_range for a bad index.
    const Steinberg::Vst::Event& at(Steinberg::int32 index) const;

    Steinberg::int32 PLUGIN_API getEventCount() override { return used; }
    // Out of range: kResultFalse, the event untouched. Inline, as a host's list is: the plug-in's
    // measured cost should not be the test host's.
    Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& e) override
    {
        if (static_cast<Steinberg::uint32>(index) >= static_cast<Steinberg::uint32>(used))
            return Steinberg::kResultFalse;
        e = events[static_cast<size_t>(index)];
        return Steinberg::kResultOk;
    }
    // kResultFalse when the list is full.
    Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& e) override { return add(e); }
    // The same for a temporary.
    Steinberg::tresult add(const Steinberg::Vst::Event& e)
    {
        Steinberg::Vst::Event* slot = emplace();
        if (slot == nullptr)
            return Steinberg::kResultFalse;
        *slot = e;
        return Steinberg::kResultOk;
    }
    // The next event's place, for the host to write the event straight into; null when the list is full.
    Steinberg::Vst::Event* emplace()
    {
        if (used >= maxEvents)
            return nullptr;
        return &events[static_cast<size_t>(used++)];
    }

private:
    Steinberg::int32 maxEvents;
    Steinberg::int32 used = 0;
    std::unique_ptr<Steinberg::Vst::Event[]> events;
};

} // namespace kiv::host

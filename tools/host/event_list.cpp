// The host's event list for one block.
#include "host/event_list.h"

#include <stdexcept>

namespace kiv::host
{

using Steinberg::int32;

// A negative capacity becomes 0, a list that refuses every event. Room for all events is reserved
// here, so add never has to grow the storage while a block is processed.
EventList::EventList(int32 capacity) : maxEvents(capacity < 0 ? 0 : capacity)
{
    events.reserve(static_cast<size_t>(maxEvents));
}

const Steinberg::Vst::Event& EventList::at(int32 index) const
{
    // The direct accessor throws on a bad index, where getEvent reports kResultFalse and leaves
    // the caller's event untouched.
    if (index < 0 || index >= static_cast<int32>(events.size()))
        throw std::out_of_range("EventList::at: no such event");
    return events[static_cast<size_t>(index)];
}

Steinberg::tresult PLUGIN_API EventList::getEvent(int32 index, Steinberg::Vst::Event& e)
{
    if (index < 0 || index >= static_cast<int32>(events.size()))
        return Steinberg::kResultFalse;
    e = events[static_cast<size_t>(index)];
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API EventList::addEvent(Steinberg::Vst::Event& e)
{
    return add(e);
}

Steinberg::tresult EventList::add(const Steinberg::Vst::Event& e)
{
    // A full list refuses the new event and keeps those it holds.
    if (static_cast<int32>(events.size()) >= maxEvents)
        return Steinberg::kResultFalse;
    events.push_back(e);
    return Steinberg::kResultOk;
}

} // namespace kiv::host

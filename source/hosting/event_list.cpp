// The host's event list for one block.
#include "hosting/event_list.h"

#include <stdexcept>

namespace kiv::host
{

using Steinberg::int32;

EventList::EventList(int32 capacity)
    : maxEvents(capacity < 0 ? 0 : capacity),
      events(new Steinberg::Vst::Event[static_cast<size_t>(maxEvents)])
{
}

const Steinberg::Vst::Event& EventList::at(int32 index) const
{
    if (index < 0 || index >= used)
        throw std::out_of_range("EventList::at: no such event");
    return events[static_cast<size_t>(index)];
}

} // namespace kiv::host

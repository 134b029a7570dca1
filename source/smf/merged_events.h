// mergedEvents: the events of every track of a file in one time order.
#pragma once

#include "smf/smf_content.h"

#include <vector>

namespace kiv::smf
{

struct TrackEvent
{
    const Event* event;
    size_t track;
};

// By tick; at one tick the earlier track first, and within a track the file's order. The events stay in
// the file, which must outlive the answer.
std::vector<TrackEvent> mergedEvents(const File& file);

} // namespace kiv::smf

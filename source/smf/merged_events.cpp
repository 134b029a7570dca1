// mergedEvents: a stable merge of the tracks by tick.
#include "smf/merged_events.h"

#include <algorithm>

namespace kiv::smf
{

// Gathers pointers to all events track by track, then sorts them by tick without copying an event.
std::vector<TrackEvent> mergedEvents(const File& file)
{
    std::vector<TrackEvent> all;
    size_t count = 0;
    for (const Track& track : file.tracks)
        count += track.events.size();
    all.reserve(count);
    for (size_t t = 0; t < file.tracks.size(); ++t)
        for (const Event& e : file.tracks[t].events)
            all.push_back({&e, t});
    // Stability keeps the gathering order at equal ticks; a plain sort could swap events of one
    // track.
    std::stable_sort(all.begin(), all.end(),
                     [](const TrackEvent& a, const TrackEvent& b) { return a.event->tick < b.event->tick; });
    return all;
}

} // namespace kiv::smf

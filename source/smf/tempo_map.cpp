// TempoMap: tempo points gathered from the tracks and ticks turned into seconds between them.
#include "smf/tempo_map.h"

#include <algorithm>

namespace kiv::smf
{

// Collects the tempo events of all tracks into points sorted by tick, each with the second at
// which it begins. seconds() then finds the last point at or before a tick and adds the stretch
// since it. The constructor calls seconds() while it is still filling the points, which works
// because the earlier ones are complete by then.
TempoMap::TempoMap(const File& file) : division_(file.division)
{
    std::vector<std::pair<uint64_t, uint32_t>> changes;
    for (const Track& track : file.tracks)
        for (const Event& e : track.events)
            if (e.kind == EventKind::Meta && e.status == meta::kTempo && e.payload.size() == 3)
                changes.emplace_back(e.tick, uint32_t{e.payload[0]} << 16 | uint32_t{e.payload[1]} << 8 |
                                                 e.payload[2]);
    // A stable sort keeps track and event order among equal ticks, which decides which of two
    // tempos is the later one.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    points_.push_back({});
    for (const auto& [tick, micros] : changes)
    {
        if (micros == 0)
            continue;
        Point& last = points_.back();
        if (tick == last.tick)
            last.microsPerQuarter = micros; // the later of two at one tick holds
        else if (micros != last.microsPerQuarter)
            points_.push_back({tick, micros, seconds(tick)});
    }
}

double TempoMap::seconds(uint64_t tick) const
{
    if (division_.smpte())
        return static_cast<double>(tick) / division_.smpteTicksPerSecond();
    auto after = std::upper_bound(points_.begin(), points_.end(), tick,
                                  [](uint64_t t, const Point& p) { return t < p.tick; });
    // The first point is at tick 0, so upper_bound never returns begin() and there is a point
    // before it. With 480 ticks per quarter, 500000 from tick 0 and 250000 from tick 960, the
    // second point starts at 1.0 s and tick 1440 gives 1.0 + 1 * 0.25 = 1.25 s.
    const Point& p = *(after - 1);
    const double quarters = static_cast<double>(tick) / division_.ticksPerQuarter -
                            static_cast<double>(p.tick) / division_.ticksPerQuarter;
    return p.seconds + quarters * (p.microsPerQuarter / 1e6);
}

} // namespace kiv::smf

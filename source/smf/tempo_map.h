// TempoMap: the time in seconds of every tick of a file, from its division and tempo events.
#pragma once

#include "smf/smf_content.h"

#include <cstdint>
#include <vector>

namespace kiv::smf
{

class TempoMap
{
public:
    struct Point
    {
        uint64_t tick = 0;
        uint32_t microsPerQuarter = 500000;
        double seconds = 0; // the time of `tick`
    };

    // Tempo events of every track count, as in format 1 files they all sit in the first. Before the first
    // one, and in a file with none, the tempo is 120 BPM, as the file standard says. With an SMPTE division
    // time runs at the frame rate whatever the tempo says.
    explicit TempoMap(const File& file);

    double seconds(uint64_t tick) const;
    // The tempo points in tick order, the first at tick 0; each one changes the tempo.
    const std::vector<Point>& points() const { return points_; }
    static double bpm(uint32_t microsPerQuarter) { return 60e6 / microsPerQuarter; }

private:
    Division division_;
    std::vector<Point> points_;
};

} // namespace kiv::smf

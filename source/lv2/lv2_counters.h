// The plug-in's counters of what it could not place, which it answers through its extension data.
#pragma once

#include "lv2/core/lv2.h"

#include <atomic>
#include <cstdint>

namespace qeb::cc_lissor::lv2
{

// Written by run() only, read by any thread.
struct Counters
{
    std::atomic<uint64_t> runs{0};
    std::atomic<uint64_t> unplaceable{0}; // input events not delivered: past the block, cut short, no mapping
    std::atomic<uint64_t> foreign{0};     // input events of types the plug-in does not read
    std::atomic<uint64_t> lost{0};        // output events that found the output buffer full
};

// The extension data behind kCountersUri.
struct CountersInterface
{
    const Counters* (*counters)(LV2_Handle instance);
};

} // namespace qeb::cc_lissor::lv2

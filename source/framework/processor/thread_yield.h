// Giving the processor's thread up for a moment while another thread finishes with shared data.
#pragma once

#include <cstdint>

namespace kiv
{

// Lets another ready thread run on this core; returns at once when there is none.
void yieldThread() noexcept;

// Sleeps for at least the given spell; the system may round it up to its timer's resolution.
void sleepAtLeast(int32_t microseconds) noexcept;

} // namespace kiv

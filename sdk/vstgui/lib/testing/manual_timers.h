// Test access to the manual timer loop that runs the timers no host run loop serves.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VSTGUI::Test
{

/** Lets ms pass on the manual loop: its timers fire at each due time within them, in time order. */
void advanceTimers(uint32_t ms);
/** Timers registered with the manual loop now. */
std::size_t manualTimerCount();

} // namespace VSTGUI::Test

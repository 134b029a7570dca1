// The thread yield and short sleeps on Linux: sched_yield and nanosleep through the standard library.
#include "framework/processor/thread_yield.h"

#include <chrono>
#include <sched.h>
#include <thread>

namespace kiv
{

void yieldThread() noexcept
{
    sched_yield();
}

void sleepAtLeast(int32_t microseconds) noexcept
{
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

} // namespace kiv

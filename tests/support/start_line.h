// StartLine: threads of a test wait at it until all have come, then go on at the same moment.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace kiv::test
{

/** Instead of std::latch: the MinGW-w64 runtime's std::latch (GCC 12's atomic wait over a mutex and a
 *  condition variable, without the futex of Linux) may lose the last arrival's wake-up, leaving a waiter
 *  asleep for ever. Here a waiter only reads the count and yields, so no wake-up can be missed. A thread that
 *  never comes (it failed before) keeps the others only until the give-up time. */
class StartLine
{
public:
    explicit StartLine(int threads,
                       std::chrono::steady_clock::duration giveUpAfter = std::chrono::seconds(10))
        : expected(threads), giveUpAfter(giveUpAfter)
    {
    }
    StartLine(const StartLine&) = delete;
    StartLine& operator=(const StartLine&) = delete;

    // Answers whether all came; false when the wait gave up.
    bool arriveAndWait()
    {
        arrived.fetch_add(1, std::memory_order_acq_rel);
        const auto giveUp = std::chrono::steady_clock::now() + giveUpAfter;
        while (arrived.load(std::memory_order_acquire) < expected)
        {
            if (std::chrono::steady_clock::now() >= giveUp)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

private:
    const int expected;
    const std::chrono::steady_clock::duration giveUpAfter;
    std::atomic<int> arrived{0};
};

} // namespace kiv::test

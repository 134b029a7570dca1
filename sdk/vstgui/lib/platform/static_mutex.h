// StaticMutex: a lock for the layer's process-wide state that is constant-initialised and never destroyed.
#pragma once

#include <atomic>
#include <thread>

namespace VSTGUI
{

/** For state of static storage that two editors on two threads may change at once. Unlike std::mutex on
 *  every system (mingw's is neither constexpr nor trivially destructible), it registers no destructor at
 *  load, so a host's exit-time clean-up may still take it. Held only briefly and rarely contended (starts,
 *  stops, caches): a waiter yields its time slice. Not recursive. Meets Lockable, for std::lock_guard. */
class StaticMutex
{
public:
    constexpr StaticMutex() noexcept = default;
    StaticMutex(const StaticMutex&) = delete;
    StaticMutex& operator=(const StaticMutex&) = delete;

    void lock() noexcept
    {
        while (held.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    bool try_lock() noexcept { return !held.test_and_set(std::memory_order_acquire); }
    void unlock() noexcept { held.clear(std::memory_order_release); }

private:
    std::atomic_flag held;
};

} // namespace VSTGUI

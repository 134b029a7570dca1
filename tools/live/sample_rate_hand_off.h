// SampleRateHandOff: the server's latest sample rate, from JACK's notification thread to the main thread.
#pragma once

#include <atomic>
#include <cstdint>

namespace kiv::live
{

// Every rate the server reports is kept, the latest over any before it: the rate the plug-in must run at is
// the server's last one, whatever it ran at in between.
class SampleRateHandOff
{
public:
    void offer(uint32_t rate) noexcept { pending.store(rate); }
    // The latest rate not yet taken, else 0; taking it and clearing it are one step, so none is lost.
    uint32_t take() noexcept { return pending.exchange(0); }

private:
    std::atomic<uint32_t> pending{0};
};

} // namespace kiv::live

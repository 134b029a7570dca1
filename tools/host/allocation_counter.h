// Counts heap allocations and their bytes made on the calling thread, to show that a stretch of code
// allocates nothing or how much it asks for.
#pragma once

#include <cstdint>

namespace kiv::host
{

// Counts operator new (every form), not malloc. Link kiv_testhost_allocations to use it: that
// library replaces the global operator new and
// delete, so only executables that ask for it get the counting versions.
//
//     AllocationCounter counter;   // counting starts
//     processor->process (data);
//     EXPECT_EQ (0, counter.count ());
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations on this thread since construction (or the last reset), nested counters included.
    int64_t count() const;
    // Bytes those allocations asked for.
    int64_t bytes() const;
    void reset();

private:
    int64_t start;
    int64_t startBytes;
};

} // namespace kiv::host

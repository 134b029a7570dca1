// Counting replacements of the global allocation functions, for AllocationCounter.
#include "host/allocation_counter.h"

#include "host/aligned_memory.h"

#include <cstdlib>
#include <new>

namespace
{
// Counting is per thread, so a test's helper threads do not disturb it.
thread_local int activeCounters = 0;
// Neither total is ever set back: a counter works with differences from its own starting values,
// which is what lets counters nest on one thread.
thread_local int64_t allocations = 0;
thread_local int64_t allocatedBytes = 0;

void count(std::size_t size)
{
    // With no counter alive on this thread the totals stand still, so allocations made outside a
    // counter cost only this test.
    if (activeCounters > 0)
    {
        ++allocations;
        allocatedBytes += static_cast<int64_t>(size);
    }
}

void* allocate(std::size_t size)
{
    // Counted before the memory is requested, so a failed attempt counts too. The size is the one
    // asked for: operator new(0) adds one allocation and 0 bytes.
    count(size);
    // malloc(0) may answer null, which orThrow would take for out of memory, so an empty request
    // asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    count(size);
    return kiv::host::allocateAligned(size, static_cast<std::size_t>(alignment));
}

void* orThrow(void* p)
{
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
} // namespace

namespace kiv::host
{

// Both baselines are taken before the body raises activeCounters. If an outer counter starts at 0
// and sees one allocation, a nested one starts at 1; after two more the nested one reports 2 and
// the outer 3.
AllocationCounter::AllocationCounter() : start(allocations), startBytes(allocatedBytes)
{
    ++activeCounters;
}

AllocationCounter::~AllocationCounter()
{
    --activeCounters;
}

int64_t AllocationCounter::count() const
{
    return allocations - start;
}

int64_t AllocationCounter::bytes() const
{
    return allocatedBytes - startBytes;
}

void AllocationCounter::reset()
{
    // Moves only this counter's baselines; the shared totals stay, so an enclosing counter loses
    // nothing.
    start = allocations;
    startBytes = allocatedBytes;
}

} // namespace kiv::host

void* operator new(std::size_t size)
{
    return orThrow(allocate(size));
}
void* operator new[](std::size_t size)
{
    return orThrow(allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Null reaches the caller here, as the nothrow forms must not throw.
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return orThrow(allocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return orThrow(allocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, alignment);
}

void operator delete(void* p) noexcept
{
    // Matches the malloc in allocate.
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    // The align_val_t forms must release through freeAligned, because _aligned_malloc blocks on
    // Windows cannot go to free.
    kiv::host::freeAligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    kiv::host::freeAligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    kiv::host::freeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    kiv::host::freeAligned(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    kiv::host::freeAligned(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    kiv::host::freeAligned(p);
}

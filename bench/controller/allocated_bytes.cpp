// Counting replacements of the global operator new and delete (every form) for the benchmark binary.
#include "allocated_bytes.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
// Running totals shared by all the operator new forms below. The deletes never subtract, so the
// difference of two readings is what was requested in between, not what is still held. Both are
// constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<uint64_t> gBytes{0};
std::atomic<uint64_t> gBlocks{0};

// Returns null on failure and leaves the reaction to the caller: the throwing forms turn it into
// bad_alloc, the nothrow forms hand it on. An alignment of 0 means the default one.
void* counted(std::size_t size, std::size_t alignment)
{
    // Counts the requested size before any rounding and before the outcome is known. Relaxed order
    // is enough because no other memory is published through these counters.
    gBytes.fetch_add(size, std::memory_order_relaxed);
    gBlocks.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for a failure. The request
    // still counts as 0 bytes and one block.
    if (size == 0)
        size = 1;
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 163 /
    // 64 * 64 = 128.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}
} // namespace

namespace kiv::bench
{
AllocationTotals allocationTotals()
{
    return {gBytes.load(std::memory_order_relaxed), gBlocks.load(std::memory_order_relaxed)};
}
} // namespace kiv::bench

void* operator new(std::size_t size)
{
    if (void* p = counted(size, 0))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    // Forwards to the single-object form, which does the counting, so an array is counted once.
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* p = counted(size, static_cast<std::size_t>(alignment)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return counted(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return counted(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return counted(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return counted(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* p) noexcept
{
    // free takes back memory from both malloc and aligned_alloc, so the delete forms can ignore
    // the size and alignment they are given.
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
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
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
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

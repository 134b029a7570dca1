// Over-aligned memory on Linux: aligned_alloc, whose blocks free releases.
#include "host/aligned_memory.h"

#include <cstdlib>

namespace kiv::host
{

void* allocateAligned(std::size_t size, std::size_t alignment) noexcept
{
    // aligned_alloc takes whole multiples of the alignment only.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void freeAligned(void* block) noexcept
{
    std::free(block);
}

} // namespace kiv::host

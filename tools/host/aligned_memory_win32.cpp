// Over-aligned memory on Windows: the runtime's _aligned_malloc and _aligned_free.
#include "host/aligned_memory.h"

#include <malloc.h>

namespace kiv::host
{

void* allocateAligned(std::size_t size, std::size_t alignment) noexcept
{
    return _aligned_malloc(size == 0 ? 1 : size, alignment);
}

void freeAligned(void* block) noexcept
{
    _aligned_free(block);
}

} // namespace kiv::host

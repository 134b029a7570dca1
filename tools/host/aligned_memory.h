// Over-aligned blocks of memory from the C runtime, for the counting allocation functions. One header over
// aligned_memory_linux.cpp and aligned_memory_win32.cpp: Windows' runtime has no aligned_alloc, and its
// aligned blocks need a free of their own.
#pragma once

#include <cstddef>

namespace kiv::host
{

// Null when out of memory; alignment is a power of two.
void* allocateAligned(std::size_t size, std::size_t alignment) noexcept;
void freeAligned(void* block) noexcept;

} // namespace kiv::host

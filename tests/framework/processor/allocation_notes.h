// The allocation test's counts, kept by its operator new and, where the C library lets a program replace
// it, by its malloc.
#pragma once

#include <atomic>

namespace kiv::test
{

extern std::atomic<bool> counting;
extern std::atomic<long> allocations;
extern std::atomic<long> releases;

void noteAllocation();
void noteRelease(void* p);

// Whether malloc itself is counted: malloc_count_linux.cpp replaces glibc's (unless a sanitizer brings its
// own); Windows' C runtime lives in a DLL whose malloc a program cannot replace, so there only operator new
// is counted.
extern const bool kMallocCounted;

} // namespace kiv::test

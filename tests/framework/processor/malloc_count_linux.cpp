// The allocation test's malloc on Linux: glibc's functions, counted, in place of the C library's own.
#include "allocation_notes.h"

#include <cstddef>

// The sanitizers bring their own malloc; there only operator new is counted.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C"
{
    void* __libc_malloc(size_t);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void* __libc_memalign(size_t, size_t);
    void __libc_free(void*);

    void* malloc(size_t n)
    {
        kiv::test::noteAllocation();
        return __libc_malloc(n);
    }
    void* calloc(size_t count, size_t n)
    {
        kiv::test::noteAllocation();
        return __libc_calloc(count, n);
    }
    void* realloc(void* p, size_t n)
    {
        kiv::test::noteAllocation();
        return __libc_realloc(p, n);
    }
    void* aligned_alloc(size_t alignment, size_t n)
    {
        kiv::test::noteAllocation();
        return __libc_memalign(alignment, n);
    }
    void* memalign(size_t alignment, size_t n)
    {
        kiv::test::noteAllocation();
        return __libc_memalign(alignment, n);
    }
    int posix_memalign(void** out, size_t alignment, size_t n)
    {
        kiv::test::noteAllocation();
        *out = __libc_memalign(alignment, n);
        return *out != nullptr ? 0 : 12; // ENOMEM
    }
    void free(void* p)
    {
        kiv::test::noteRelease(p);
        __libc_free(p);
    }
}
const bool kiv::test::kMallocCounted = true;
#else
const bool kiv::test::kMallocCounted = false;
#endif

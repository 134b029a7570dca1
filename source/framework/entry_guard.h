// Turns an exception inside a VST 3 entry point into the result code the host expects.
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <new>

namespace kiv
{

// Runs f and answers its result; out of memory gives kOutOfMemory, any other exception kInternalError.
template <class F> Steinberg::tresult guardEntry(F&& f) noexcept
{
    try
    {
        return f();
    }
    catch (const std::bad_alloc&)
    {
        return Steinberg::kOutOfMemory;
    }
    catch (...)
    {
        return Steinberg::kInternalError;
    }
}

} // namespace kiv

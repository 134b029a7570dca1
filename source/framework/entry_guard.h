// Turns an exception inside a VST 3 entry point into the answer the host expects: a result code, or null.
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <new>

namespace kiv
{

// Runs f and answers its result; out of memory gives kOutOfMemory, any other exception kInternalError.
// When f threw, undo() runs first, so that nothing is left half made; an exception from undo is dropped.
template <class F, class Undo> Steinberg::tresult guardEntry(F&& f, Undo&& undo) noexcept
{
    Steinberg::tresult failure = Steinberg::kInternalError;
    try
    {
        return f();
    }
    catch (const std::bad_alloc&)
    {
        failure = Steinberg::kOutOfMemory;
    }
    catch (...)
    {
    }
    try
    {
        undo();
    }
    catch (...)
    {
    }
    return failure;
}

template <class F> Steinberg::tresult guardEntry(F&& f) noexcept
{
    return guardEntry(static_cast<F&&>(f), [] {});
}

// For the calls that answer an object instead of a result code (class creation, createView): the object f
// made, or null when f threw, which is all such a call can say.
template <class F> auto createOrNull(F&& f) noexcept -> decltype(f())
{
    try
    {
        return f();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace kiv

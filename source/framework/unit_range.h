// The normalised range 0..1 of every VST 3 parameter value: the test for it and the one clamp into it.
#pragma once

namespace kiv
{

// True for 0..1; a NaN is outside.
template <typename T> constexpr bool inUnitRange(T v)
{
    return v >= T(0) && v <= T(1);
}

// v limited to 0..1; a NaN counts as 0, where std::clamp would pass it on.
template <typename T> constexpr T clampUnit(T v)
{
    if (!(v >= T(0)))
        return T(0);
    return v > T(1) ? T(1) : v;
}

} // namespace kiv

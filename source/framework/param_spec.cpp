// The rules every reader of a declaration computes identically.
#include "framework/param_spec.h"

#include "framework/unit_range.h"

#include <algorithm>
#include <cmath>

namespace kiv
{

// Halves go up: 2.4 gives trunc(2.9) = 2 and 2.5 gives trunc(3.0) = 3. Truncation moves towards
// zero, so the rule holds only for x from 0 up.
double roundHalfUp(double x)
{
    return std::trunc(x + 0.5);
}

namespace
{

bool boundsHold(const ParamSpec& s)
{
    // Every comparison with NaN is false, so a NaN bound or default is refused too. The strict
    // first test keeps the range above zero, which normalizedDefault divides by.
    return s.minValue < s.maxValue && s.minValue <= s.defaultValue && s.defaultValue <= s.maxValue;
}

} // namespace

bool isValid(const ParamSpec& s)
{
    if (s.title == nullptr || s.units == nullptr)
        return false;
    // The length is tested first, so the terminator is looked up only at index 1 to 127.
    if (s.titleLength < 1 || s.titleLength > 127 || s.title[s.titleLength] != u'\0')
        return false;
    if (s.units[s.unitsLength] != u'\0')
        return false;
    switch (s.kind)
    {
    case ParamKind::Continuous:
        return boundsHold(s);
    case ParamKind::Stepped:
        return s.stepSize > 0.0 && boundsHold(s);
    // Toggle and CcNumber have fixed ranges, so minValue, maxValue and stepSize are neither
    // checked here nor used in their conversions.
    case ParamKind::Toggle:
        return s.defaultValue == 0.0 || s.defaultValue == 1.0;
    case ParamKind::CcNumber:
        return s.catchSlot < 8 && s.defaultValue >= 0.0 && s.defaultValue <= 127.0;
    }
    return false;
}

// Counts intervals, not values: a range of 0 to 10 in steps of 2.5 has 4 steps and 5 values.
int32_t stepCount(const ParamSpec& s)
{
    switch (s.kind)
    {
    case ParamKind::Continuous:
        return 0;
    case ParamKind::Stepped:
    {
        const double range = s.maxValue - s.minValue;
        // Written as a negation so that NaN also ends here instead of reaching the integer cast.
        if (!(range > 0.0 && s.stepSize > 0.0))
            return 0;
        // A valid declaration may still ask for more steps than an int32 holds; the count saturates.
        const double steps = roundHalfUp(range / s.stepSize);
        return steps >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(steps);
    }
    case ParamKind::Toggle:
        return 1;
    case ParamKind::CcNumber:
        return 127;
    }
    return 0;
}

double normalizedDefault(const ParamSpec& s)
{
    switch (s.kind)
    {
    case ParamKind::Toggle:
        return s.defaultValue >= 0.5 ? 1.0 : 0.0;
    case ParamKind::CcNumber:
        return roundHalfUp(std::clamp(s.defaultValue, 0.0, 127.0)) / 127.0;
    case ParamKind::Continuous:
    case ParamKind::Stepped:
    {
        const double range = s.maxValue - s.minValue;
        if (!(range > 0.0))
            return 0.0;
        // For 0 to 10 in steps of 3 with default 5, x is 0.5 and n is 3, so the result is
        // roundHalfUp(1.5) / 3 = 2/3, which plainValue turns into 6.
        double x = clampUnit((s.defaultValue - s.minValue) / range);
        if (s.kind == ParamKind::Stepped)
        {
            const int32_t n = stepCount(s);
            if (n > 0)
                x = roundHalfUp(n * x) / n;
        }
        return x;
    }
    }
    return 0.0;
}

double plainValue(const ParamSpec& s, double normalized)
{
    const double v = clampUnit(normalized);
    switch (s.kind)
    {
    case ParamKind::Continuous:
        return s.minValue + (s.maxValue - s.minValue) * v;
    case ParamKind::Stepped:
    {
        const int32_t n = stepCount(s);
        // The cap matters when the step does not divide the range: 0 to 10 in steps of 4 rounds to
        // 3 steps, and the last would land on 12. A step more than twice the range gives n = 0 and
        // leaves only minValue.
        if (s.maxValue - s.minValue > 0.0 && s.stepSize > 0.0 && n > 0)
            return std::min(s.maxValue, s.minValue + roundHalfUp(n * v) * s.stepSize);
        return s.minValue;
    }
    case ParamKind::Toggle:
        return v >= 0.5 ? 1.0 : 0.0;
    case ParamKind::CcNumber:
        return roundHalfUp(v * 127.0);
    }
    return s.minValue;
}

} // namespace kiv

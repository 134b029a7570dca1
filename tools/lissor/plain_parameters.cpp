// Plain to normalised parameter values by the declaration rules, checked by converting back.
#include "lissor/plain_parameters.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kiv::lissor
{

// Converts plain values to normalised ones by the declaration's kind. Each kind has its own
// formula, but one shared check converts the result back through plainValue and accepts it only if
// the plain value returns. Whatever fails ends in an exception that names the title and range.
std::string titleOf(const ParamSpec& declaration)
{
    std::string s;
    for (uint64_t i = 0; i < declaration.titleLength; ++i)
        s += declaration.title[i] < 0x80 ? static_cast<char>(declaration.title[i])
                                         : '?'; // the product's titles are ASCII
    return s;
}

double normalizedForPlain(const ParamSpec& declaration, double plain)
{
    // Starts outside 0..1, so a declaration with an empty range or no steps falls through to the
    // exception.
    double normalized = -1;
    switch (declaration.kind)
    {
    case ParamKind::CcNumber:
        normalized = plain / 127.0;
        break;
    case ParamKind::Toggle:
        normalized = plain != 0 ? 1.0 : 0.0;
        break;
    case ParamKind::Continuous:
        if (declaration.maxValue > declaration.minValue)
            normalized = (plain - declaration.minValue) / (declaration.maxValue - declaration.minValue);
        break;
    case ParamKind::Stepped:
    {
        const int32_t n = stepCount(declaration);
        // Rounds to the nearest step, then divides by the step count: with minimum 0, step 0.5 and
        // 10 steps, 2 is step 4 and gives 0.4.
        if (n > 0 && declaration.stepSize > 0)
            normalized = std::round((plain - declaration.minValue) / declaration.stepSize) / n;
        break;
    }
    }
    // The tolerance allows for floating-point error on the way there and back.
    if (normalized >= 0 && normalized <= 1 && std::fabs(plainValue(declaration, normalized) - plain) < 1e-9)
        return normalized;
    char range[128];
    if (declaration.kind == ParamKind::CcNumber)
        std::snprintf(range, sizeof range, "a controller number 0..127");
    else
        std::snprintf(range, sizeof range, "%g..%g in steps of %g", declaration.minValue,
                      declaration.maxValue, declaration.stepSize);
    char message[256];
    std::snprintf(message, sizeof message, "%g is no value of \"%s\" (%s)", plain,
                  titleOf(declaration).c_str(), range);
    throw std::invalid_argument(message);
}

} // namespace kiv::lissor

// Plain to normalised parameter values by the declaration rules, checked by converting back.
#include "lissor/plain_parameters.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kiv::lissor
{

std::string titleOf(const ParamSpec& spec)
{
    std::string s;
    for (uint64_t i = 0; i < spec.titleLength; ++i)
        s += spec.title[i] < 0x80 ? static_cast<char>(spec.title[i]) : '?'; // the product's titles are ASCII
    return s;
}

double normalizedForPlain(const ParamSpec& spec, double plain)
{
    double normalized = -1;
    switch (spec.kind)
    {
    case ParamKind::CcNumber:
        normalized = plain / 127.0;
        break;
    case ParamKind::Toggle:
        normalized = plain != 0 ? 1.0 : 0.0;
        break;
    case ParamKind::Continuous:
        if (spec.maxValue > spec.minValue)
            normalized = (plain - spec.minValue) / (spec.maxValue - spec.minValue);
        break;
    case ParamKind::Stepped:
    {
        const int32_t n = stepCount(spec);
        if (n > 0 && spec.stepSize > 0)
            normalized = std::round((plain - spec.minValue) / spec.stepSize) / n;
        break;
    }
    }
    if (normalized >= 0 && normalized <= 1 && std::fabs(plainValue(spec, normalized) - plain) < 1e-9)
        return normalized;
    char range[128];
    if (spec.kind == ParamKind::CcNumber)
        std::snprintf(range, sizeof range, "a controller number 0..127");
    else
        std::snprintf(range, sizeof range, "%g..%g in steps of %g", spec.minValue, spec.maxValue,
                      spec.stepSize);
    char message[256];
    std::snprintf(message, sizeof message, "%g is no value of \"%s\" (%s)", plain, titleOf(spec).c_str(),
                  range);
    throw std::invalid_argument(message);
}

} // namespace kiv::lissor

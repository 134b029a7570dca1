// Plain parameter values (quarters, seconds, CC numbers) turned into the normalised values a host sends.
#pragma once

#include "framework/param_spec.h"

#include <string>

namespace kiv::lissor
{

// The normalised value whose plain value is `plain`; throws std::invalid_argument, naming the declaration's
// range, when `plain` is none of its values.
double normalizedForPlain(const ParamSpec& declaration, double plain);

// The declaration's title in UTF-8.
std::string titleOf(const ParamSpec& declaration);

} // namespace kiv::lissor

// Parameter settings given as "TITLE=VALUE" in the parameter's plain unit.
#pragma once

#include "framework/param_spec.h"
#include "hosting/parameter_values.h"

#include <span>
#include <string>

namespace kiv::lissor
{

// "Ramping time (quarters)=8": the title exactly as declared, then the plain value. Throws
// std::invalid_argument for a text without '=', an unknown title (the message lists the titles there are),
// a value that is no number or none of the parameter's values (the message gives its range).
host::ParameterValue parseSetting(const std::string& text, std::span<const ParamSpec> declarations);

} // namespace kiv::lissor

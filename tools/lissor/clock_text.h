// clockText: a time in seconds as a person reads a clock, "1:02:03" or "2:03".
#pragma once

#include <string>

namespace kiv::lissor
{

std::string clockText(double seconds);

} // namespace kiv::lissor

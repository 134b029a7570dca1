// Number texts of control values: fixed-point with a given precision, and the two-precision formatNumber.
#pragma once

#include <string>

namespace kiv::gui
{

// The value written with "%.*f", as long as it needs to be.
std::string formatFixed(double value, int precision);

// "%.0f" when |range| is 10 or more, else "%.2f": wide ranges need no decimals.
std::string formatNumber(double value, double range);

} // namespace kiv::gui

// Number texts of control values: fixed-point with a given precision, and the two-precision formatNumber.
#include "framework/gui/format_number.h"

#include <cmath>
#include <cstdio>

namespace kiv::gui
{

std::string formatFixed(double value, int precision)
{
    // Sized from the text itself: a fixed buffer would cut large values short.
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", precision, value);
    return text;
}

std::string formatNumber(double value, double range)
{
    return formatFixed(value, std::fabs(range) >= 10.0 ? 0 : 2);
}

} // namespace kiv::gui

// clockText: hours only when there are any; whole seconds, rounded down.
#include "lissor/clock_text.h"

#include <algorithm>
#include <cstdio>

namespace kiv::lissor
{

std::string clockText(double seconds)
{
    const auto s = static_cast<long long>(std::clamp(seconds, 0.0, 1e15));
    char text[48];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

} // namespace kiv::lissor

// Snapping a stored or requested UI scale to one of the editor's factors.
#include "framework/controller/ui_scale.h"

#include <cmath>

namespace kiv
{

double snapUiScale(double value)
{
    if (!(value > -1e300 && value < 1e300)) // NaN fails both comparisons
        return kDefaultUiScale;
    double best = kUiScaleChoices[0];
    for (size_t i = 1; i < kUiScaleChoiceCount; ++i)
    {
        if (std::fabs(value - kUiScaleChoices[i]) < std::fabs(value - best))
            best = kUiScaleChoices[i];
    }
    return best;
}

} // namespace kiv

// The editor's UI scale factors and the rule that snaps any number to one of them.
#pragma once

#include <cstddef>

namespace kiv
{

// The factors the user can pick, smallest first.
inline constexpr double kUiScaleChoices[] = {1.0, 1.5, 2.0};
inline constexpr size_t kUiScaleChoiceCount = sizeof kUiScaleChoices / sizeof kUiScaleChoices[0];
inline constexpr double kDefaultUiScale = 1.0;

// The nearest choice; a tie goes to the smaller factor, and NaN or a huge magnitude gives 1.0.
double snapUiScale(double value);

} // namespace kiv

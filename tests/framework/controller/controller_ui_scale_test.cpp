// The snap rule of the UI scale: nearest choice, ties to the smaller factor, unusable numbers to 1.0.
#include "framework/controller/ui_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiv
{
namespace
{

TEST(ControllerUiScale, SnapsToTheNearestChoice)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        double expected;
    } cases[] = {
        {1.0, 1.0},  {1.25, 1.0},  {1.2500001, 1.5}, {1.5, 1.5},   {1.75, 1.5},  {1.7500001, 2.0},
        {2.0, 2.0},  {0.0, 1.0},   {-7.0, 1.0},      {1e6, 2.0},   {nan, 1.0},   {inf, 1.0},
        {-inf, 1.0}, {1e300, 1.0}, {-1e300, 1.0},    {1e301, 1.0}, {1e299, 1.0}, // every distance rounds to
                                                                                 // the same number: the tie
                                                                                 // goes to 1.0
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapUiScale(c.value), c.expected) << c.value;
}

TEST(ControllerUiScale, TheChoicesInOrder)
{
    ASSERT_EQ(kUiScaleChoiceCount, 3u);
    EXPECT_EQ(kUiScaleChoices[0], 1.0);
    EXPECT_EQ(kUiScaleChoices[1], 1.5);
    EXPECT_EQ(kUiScaleChoices[2], 2.0);
}

} // namespace
} // namespace kiv

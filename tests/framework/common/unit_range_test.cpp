// The normalised range: the test for 0..1 and the clamp into it, NaN and infinities included.
#include "framework/unit_range.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiv
{
namespace
{

// Runs one table of edge values through the clamp and the range test. NaN has to clamp to 0, a
// result that can be compared, since NaN equals nothing.
TEST(UnitRange, TheClampAndTheTestAgreeForDoublesAndFloats)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct
    {
        double v;
        double clamped;
        bool inside;
    } cases[] = {
        {0.0, 0.0, true},   {0.25, 0.25, true},    {1.0, 1.0, true},
        {-0.0, 0.0, true},  {-1e-300, 0.0, false}, {1.0000001, 1.0, false},
        {kInf, 1.0, false}, {-kInf, 0.0, false},   {std::numeric_limits<double>::quiet_NaN(), 0.0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(clampUnit(c.v), c.clamped);
        EXPECT_EQ(inUnitRange(c.v), c.inside);
        // The range test is not repeated here: -1e-300 narrows to -0.0f, which is inside the
        // range, so the last column would not hold for floats.
        EXPECT_EQ(clampUnit(static_cast<float>(c.v)), static_cast<float>(c.clamped));
    }
    static_assert(clampUnit(2.0) == 1.0 && !inUnitRange(-1.0f));
}

} // namespace
} // namespace kiv

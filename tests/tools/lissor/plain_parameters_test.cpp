// Plain values of CC Lissor's parameters as the lissor tool takes them, and the normalised values it sends.
#include "lissor/plain_parameters.h"
#include "product/cc_lissor_params.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace qeb::cc_lissor;

// Each row's plain value is turned into a normalised one by normalizedForPlain and back again by
// plainValue. A negative expectation can mark a refusal because normalised values run from 0 to 1.
struct PlainCase
{
    const kiv::ParamSpec* declaration;
    double plain;
    double normalized; // negative: refused
};

const PlainCase kCases[] = {
    {&kTargetCcSpec, 11, 11.0 / 127},
    {&kTargetCcSpec, 0, 0},
    {&kTargetCcSpec, 127, 1},
    {&kTargetCcSpec, 128, -1},
    {&kTargetCcSpec, 7.5, -1},
    {&kRampSpec, 1, 0},
    {&kRampSpec, 9, 8.0 / 15},
    {&kRampSpec, 16, 1},
    {&kRampSpec, 0, -1},
    {&kRampSpec, 2.5, -1},
    {&kFastWindowSpec, 0.5, 0},
    {&kFastWindowSpec, 5.0, 9.0 / 19},
    {&kFastWindowSpec, 10, 1},
    {&kFastWindowSpec, 5.25, -1},
    {&kFastWindowSpec, 10.5, -1},
    {&kInstantWindowSpec, 20, 20.0 / 127},
    {&kInstantWindowSpec, -1, -1},
};

TEST(PlainParametersTest, PlainValuesBecomeTheNormalisedValuesThatMeanThem)
{
    for (const PlainCase& c : kCases)
    {
        SCOPED_TRACE(kiv::lissor::titleOf(*c.declaration) + " = " + std::to_string(c.plain));
        if (c.normalized < 0)
        {
            EXPECT_THROW(kiv::lissor::normalizedForPlain(*c.declaration, c.plain), std::invalid_argument);
            continue;
        }
        const double v = kiv::lissor::normalizedForPlain(*c.declaration, c.plain);
        EXPECT_NEAR(v, c.normalized, 1e-12);
        // The way back must give the plain value itself, not a neighbouring step.
        EXPECT_DOUBLE_EQ(kiv::plainValue(*c.declaration, v), c.plain);
    }
}

} // namespace

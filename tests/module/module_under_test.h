// The module file the module tests load: the build's own, or the one inside the bundle folder that the
// environment's KIV_TEST_BUNDLE names (scripts/bundle.sh runs the tests on the two-system bundle so).
#pragma once

#include <string>

namespace kiv::test
{

std::string moduleUnderTest();

} // namespace kiv::test

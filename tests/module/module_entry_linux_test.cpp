// The built module's Linux entry: a host may hand ModuleEntry no handle.
#include "hosting/module_library.h"
#include "module_under_test.h"

#include <gtest/gtest.h>

namespace
{

TEST(ModuleEntryLinuxTest, ANullHandleIsAccepted)
{
    kiv::host::ModuleLibrary library(kiv::test::moduleUnderTest());
    ASSERT_TRUE(library.ok()) << library.error();
    auto entry = reinterpret_cast<bool (*)(void*)>(library.symbol("ModuleEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry(nullptr));
    EXPECT_TRUE(library.exit());
}

} // namespace

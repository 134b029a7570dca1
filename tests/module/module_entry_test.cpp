// The built module's entry and exit, called directly as a host of this system calls them after loading it.
#include "hosting/module_library.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "module_under_test.h"

#include <gtest/gtest.h>

namespace
{

using kiv::host::ModuleLibrary;

class ModuleEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.ok()) << library.error();
        ASSERT_NE(library.symbol(ModuleLibrary::kEntryName), nullptr);
        ASSERT_NE(library.symbol(ModuleLibrary::kExitName), nullptr);
    }

    ModuleLibrary library{kiv::test::moduleUnderTest()};
};

TEST_F(ModuleEntryTest, EntriesAndExitsBalanceAndAnExtraExitAnswersFalse)
{
    EXPECT_TRUE(library.enter());
    EXPECT_TRUE(library.enter());
    EXPECT_TRUE(library.exit());
    EXPECT_TRUE(library.exit());
    EXPECT_FALSE(library.exit());
}

TEST_F(ModuleEntryTest, AnUnbalancedExitDoesNotSpoilTheNextLoad)
{
    EXPECT_FALSE(library.exit());
    EXPECT_FALSE(library.exit());
    // The count stayed at 0: this entry is the first again and the exit the last.
    EXPECT_TRUE(library.enter());
    EXPECT_TRUE(library.exit());
    EXPECT_FALSE(library.exit());
}

// Hosts load, unload and load a module again while they scan; every load starts the toolkit anew.
TEST(ModuleReloadTest, LoadingAgainInOneProcessWorks)
{
    for (int load = 0; load < 3; ++load)
    {
        SCOPED_TRACE(load);
        kiv::host::PluginModule module(kiv::test::moduleUnderTest());
        ASSERT_TRUE(module.ok()) << module.error();
        kiv::host::PluginInstance instance(module.factory());
        EXPECT_TRUE(instance.ok()) << instance.error();
    }
}

} // namespace

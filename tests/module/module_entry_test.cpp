// The built module's entry and exit, called directly as a host calls them after dlopen.
#include "host/plugin_instance.h"
#include "host/plugin_module.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{

class ModuleEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = dlopen(KIV_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        entry = reinterpret_cast<bool (*)(void*)>(dlsym(library, "ModuleEntry"));
        exit = reinterpret_cast<bool (*)()>(dlsym(library, "ModuleExit"));
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(exit, nullptr);
    }
    void TearDown() override
    {
        if (library)
            dlclose(library);
    }

    void* library = nullptr;
    bool (*entry)(void*) = nullptr;
    bool (*exit)() = nullptr;
};

TEST_F(ModuleEntryTest, EntriesAndExitsBalanceAndAnExtraExitAnswersFalse)
{
    EXPECT_TRUE(entry(library));
    EXPECT_TRUE(entry(library));
    EXPECT_TRUE(exit());
    EXPECT_TRUE(exit());
    EXPECT_FALSE(exit());
}

TEST_F(ModuleEntryTest, AnUnbalancedExitDoesNotSpoilTheNextLoad)
{
    EXPECT_FALSE(exit());
    EXPECT_FALSE(exit());
    // The count stayed at 0: this entry is the first again and the exit the last.
    EXPECT_TRUE(entry(library));
    EXPECT_TRUE(exit());
    EXPECT_FALSE(exit());
}

TEST_F(ModuleEntryTest, ANullHandleIsAccepted)
{
    EXPECT_TRUE(entry(nullptr));
    EXPECT_TRUE(exit());
}

// Hosts load, unload and load a module again while they scan; every load starts the toolkit anew.
TEST(ModuleReloadTest, LoadingAgainInOneProcessWorks)
{
    for (int load = 0; load < 3; ++load)
    {
        SCOPED_TRACE(load);
        kiv::host::PluginModule module(KIV_MODULE_PATH);
        ASSERT_TRUE(module.ok()) << module.error();
        kiv::host::PluginInstance instance(module.factory());
        EXPECT_TRUE(instance.ok()) << instance.error();
    }
}

} // namespace

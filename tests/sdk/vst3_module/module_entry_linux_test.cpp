// The Linux entry's handle: the first entry's is the module's while it is entered, and none is left behind.
#include "module_entry_fixture.h"

#include "vst3/module_entry.h"

namespace kiv::test
{
namespace
{

TEST_F(ModuleEntryUnitTest, TheFirstEntrysHandleIsKeptUntilTheLastExit)
{
    int handle = 0;
    EXPECT_TRUE(enterModule(&handle));
    EXPECT_TRUE(enterModule(nullptr));
    EXPECT_EQ(moduleHandle, &handle);
    EXPECT_TRUE(exitModule());
    EXPECT_EQ(moduleHandle, &handle);
    EXPECT_TRUE(exitModule());
    EXPECT_EQ(moduleHandle, nullptr);
}

TEST_F(ModuleEntryUnitTest, AFailedStartKeepsNoHandle)
{
    for (bool throws : {false, true})
    {
        SCOPED_TRACE(throws ? "the start throws" : "the start answers false");
        hooks.startAnswer = false;
        hooks.startThrows = throws;
        int handle = 0;
        EXPECT_FALSE(enterModule(&handle));
        EXPECT_EQ(moduleHandle, nullptr);
    }
}

} // namespace
} // namespace kiv::test

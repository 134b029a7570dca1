// The module entry's count over made-up hooks: start once, stop once, failures and exceptions.
#include "vst3/module_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

struct Hooks
{
    int starts = 0;
    int stops = 0;
    bool startAnswer = true;
    bool startThrows = false;
    bool stopThrows = false;
};
Hooks hooks;

} // namespace

bool InitModule()
{
    ++hooks.starts;
    if (hooks.startThrows)
        throw std::runtime_error("start");
    return hooks.startAnswer;
}

bool DeinitModule()
{
    ++hooks.stops;
    if (hooks.stopThrows)
        throw std::runtime_error("stop");
    return true;
}

namespace
{

class ModuleEntryUnitTest : public ::testing::Test
{
protected:
    void SetUp() override { hooks = {}; }
    void TearDown() override
    {
        while (ModuleExit())
        {
        }
    }
};

TEST_F(ModuleEntryUnitTest, OnlyTheFirstEntryStartsAndOnlyTheLastExitStops)
{
    int handle = 0;
    EXPECT_TRUE(ModuleEntry(&handle));
    EXPECT_TRUE(ModuleEntry(nullptr));
    EXPECT_TRUE(ModuleEntry(nullptr));
    EXPECT_EQ(hooks.starts, 1);
    EXPECT_EQ(moduleHandle, &handle);
    EXPECT_TRUE(ModuleExit());
    EXPECT_TRUE(ModuleExit());
    EXPECT_EQ(hooks.stops, 0);
    EXPECT_TRUE(ModuleExit());
    EXPECT_EQ(hooks.stops, 1);
    EXPECT_EQ(moduleHandle, nullptr);
    EXPECT_FALSE(ModuleExit());
    EXPECT_EQ(hooks.stops, 1);
}

TEST_F(ModuleEntryUnitTest, AFailedStartDoesNotCountAndIsTriedAgain)
{
    for (bool throws : {false, true})
    {
        SCOPED_TRACE(throws ? "the start throws" : "the start answers false");
        hooks = {};
        hooks.startAnswer = false;
        hooks.startThrows = throws;
        int handle = 0;
        EXPECT_FALSE(ModuleEntry(&handle));
        EXPECT_EQ(moduleHandle, nullptr);
        EXPECT_FALSE(ModuleExit()); // nothing to stop
        EXPECT_EQ(hooks.stops, 0);

        hooks.startAnswer = true;
        hooks.startThrows = false;
        EXPECT_TRUE(ModuleEntry(&handle));
        EXPECT_EQ(hooks.starts, 2);
        EXPECT_TRUE(ModuleExit());
        EXPECT_EQ(hooks.stops, 1);
    }
}

TEST_F(ModuleEntryUnitTest, AThrowingStopAnswersFalseAndTheModuleIsStillLeft)
{
    EXPECT_TRUE(ModuleEntry(nullptr));
    hooks.stopThrows = true;
    EXPECT_FALSE(ModuleExit());
    hooks.stopThrows = false;
    EXPECT_FALSE(ModuleExit()); // the count reached 0 all the same
    EXPECT_TRUE(ModuleEntry(nullptr));
    EXPECT_EQ(hooks.starts, 2);
}

} // namespace

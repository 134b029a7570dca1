// The module entry's count over made-up hooks: start once, stop once, failures and exceptions.
#include "module_entry_fixture.h"

namespace kiv::test
{
namespace
{

// Checks how enterModule and exitModule pair up over start and stop hooks that count their runs in
// the shared hooks object and answer or throw as a test sets them. The fixture resets that object
// before each test and exits until refused afterwards, so a test may end with the module still
// entered.
TEST_F(ModuleEntryUnitTest, OnlyTheFirstEntryStartsAndOnlyTheLastExitStops)
{
    int handle = 0;
    EXPECT_TRUE(enterModule(&handle));
    EXPECT_TRUE(enterModule(nullptr));
    EXPECT_TRUE(enterModule(nullptr));
    EXPECT_EQ(hooks.starts, 1);
    EXPECT_TRUE(exitModule());
    EXPECT_TRUE(exitModule());
    EXPECT_EQ(hooks.stops, 0);
    EXPECT_TRUE(exitModule());
    EXPECT_EQ(hooks.stops, 1);
    EXPECT_FALSE(exitModule());
    EXPECT_EQ(hooks.stops, 1);
}

TEST_F(ModuleEntryUnitTest, AFailedStartDoesNotCountAndIsTriedAgain)
{
    for (bool throws : {false, true})
    {
        SCOPED_TRACE(throws ? "the start throws" : "the start answers false");
        // SetUp runs once per test, not per pass; without this reset the second pass would end
        // with 4 starts instead of 2.
        hooks = {};
        hooks.startAnswer = false;
        hooks.startThrows = throws;
        int handle = 0;
        EXPECT_FALSE(enterModule(&handle));
        EXPECT_FALSE(exitModule()); // nothing to stop
        EXPECT_EQ(hooks.stops, 0);

        hooks.startAnswer = true;
        hooks.startThrows = false;
        EXPECT_TRUE(enterModule(&handle));
        // One failed start plus the retry.
        EXPECT_EQ(hooks.starts, 2);
        EXPECT_TRUE(exitModule());
        EXPECT_EQ(hooks.stops, 1);
    }
}

TEST_F(ModuleEntryUnitTest, AThrowingStopAnswersFalseAndTheModuleIsStillLeft)
{
    EXPECT_TRUE(enterModule(nullptr));
    hooks.stopThrows = true;
    EXPECT_FALSE(exitModule());
    hooks.stopThrows = false;
    EXPECT_FALSE(exitModule()); // the count reached 0 all the same
    EXPECT_TRUE(enterModule(nullptr));
    EXPECT_EQ(hooks.starts, 2);
}

} // namespace
} // namespace kiv::test

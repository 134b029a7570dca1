// Made-up start and stop hooks for the module entry, and a fixture that leaves the module after each test.
#pragma once

#include "module_entry_calls.h"

#include <gtest/gtest.h>

namespace kiv::test
{

// What the hooks were asked and what they do next.
struct Hooks
{
    int starts = 0;
    int stops = 0;
    int unloadStops = 0; // the stop for an unload under the system's loader lock
    bool startAnswer = true;
    bool startThrows = false;
    bool stopThrows = false;
};
extern Hooks hooks;

class ModuleEntryUnitTest : public ::testing::Test
{
protected:
    void SetUp() override { hooks = {}; }
    void TearDown() override
    {
        while (exitModule())
        {
        }
    }
};

} // namespace kiv::test

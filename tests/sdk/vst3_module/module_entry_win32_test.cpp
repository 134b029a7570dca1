// The Windows entry's attach handler: it keeps the instance handle it is given, whatever the count.
#include "module_entry_fixture.h"

#include "vst3/module_entry.h"

#include <windows.h>

#include <ostream>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace kiv::test
{
namespace
{

TEST_F(ModuleEntryUnitTest, TheAttachHandlerKeepsTheInstanceHandle)
{
    // A program's own DllMain is never called by the loader, so the test calls it as the loader would.
    int image = 0;
    const auto instance = reinterpret_cast<HINSTANCE>(&image);
    EXPECT_TRUE(DllMain(instance, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(moduleHandle, static_cast<void*>(instance));
    EXPECT_TRUE(enterModule(nullptr));
    EXPECT_TRUE(exitModule());
    EXPECT_EQ(moduleHandle, static_cast<void*>(instance)); // still loaded, still the same instance
    EXPECT_TRUE(DllMain(instance, DLL_THREAD_ATTACH, nullptr));
    EXPECT_EQ(moduleHandle, static_cast<void*>(instance));
}

// Which stop the detach runs. FreeLibrary holds the loader lock, under which letting go of the drawing
// factories may deadlock in a driver's teardown: only the stop made for it runs there. At the process's end
// other threads are gone and nothing needs stopping; with entries left the host never exited.
struct DetachCase
{
    const char* name;
    bool entered;      // an entry not yet left
    bool exitedBefore; // an entry and its exit before the unload
    bool processEnds;  // DllMain's reserved argument: the process is ending
    int stops;         // DeinitModule's runs, the exit's included
    int unloadStops;   // DeinitModuleAtUnload's runs
};

void PrintTo(const DetachCase& c, std::ostream* os)
{
    *os << c.name;
}

class DetachStop : public ModuleEntryUnitTest, public testing::WithParamInterface<DetachCase>
{
};

TEST_P(DetachStop, FreeLibraryRunsOnlyTheStopMadeForTheLoaderLock)
{
    const DetachCase& c = GetParam();
    int image = 0;
    const auto instance = reinterpret_cast<HINSTANCE>(&image);
    ASSERT_TRUE(DllMain(instance, DLL_PROCESS_ATTACH, nullptr));
    if (c.exitedBefore)
    {
        ASSERT_TRUE(enterModule(nullptr));
        ASSERT_TRUE(exitModule());
    }
    if (c.entered)
    {
        ASSERT_TRUE(enterModule(nullptr));
    }
    int ending = 0;
    EXPECT_TRUE(DllMain(instance, DLL_PROCESS_DETACH, c.processEnds ? &ending : nullptr));
    EXPECT_EQ(hooks.stops, c.stops);
    EXPECT_EQ(hooks.unloadStops, c.unloadStops);
}

const DetachCase kDetachCases[] = {
    {"FreeLibraryWithoutAnyEntry", false, false, false, 0, 1},
    {"FreeLibraryAfterTheLastExit", false, true, false, 1, 1},
    {"FreeLibraryWithAnEntryLeft", true, false, false, 0, 0},
    {"ProcessEndWithoutAnyEntry", false, false, true, 0, 0},
    {"ProcessEndWithAnEntryLeft", true, false, true, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Paths, DetachStop, testing::ValuesIn(kDetachCases),
                         [](const testing::TestParamInfo<DetachCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::test

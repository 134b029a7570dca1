// The Windows entry's attach handler: it keeps the instance handle it is given, whatever the count.
#include "module_entry_fixture.h"

#include "vst3/module_entry.h"

#include <windows.h>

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

} // namespace
} // namespace kiv::test

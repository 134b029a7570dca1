// Where Windows hosts look for a bundle's library, and the exports they call.
#include "hosting/module_library.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

TEST(HostModuleLibraryWin32, BundleLayoutAndEntryNames)
{
    EXPECT_STREQ(ModuleLibrary::kArchitectureFolder, "x86_64-win");
    EXPECT_STREQ(ModuleLibrary::kLibrarySuffix, ".vst3");
    EXPECT_STREQ(ModuleLibrary::kEntryName, "InitDll");
    EXPECT_STREQ(ModuleLibrary::kExitName, "ExitDll");
}

} // namespace
} // namespace kiv::host

// Where Linux hosts look for a bundle's library, and the exports they call.
#include "hosting/module_library.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

TEST(HostModuleLibraryLinux, BundleLayoutAndEntryNames)
{
    EXPECT_STREQ(ModuleLibrary::kArchitectureFolder, "x86_64-linux");
    EXPECT_STREQ(ModuleLibrary::kLibrarySuffix, ".so");
    EXPECT_STREQ(ModuleLibrary::kEntryName, "ModuleEntry");
    EXPECT_STREQ(ModuleLibrary::kExitName, "ModuleExit");
}

} // namespace
} // namespace kiv::host

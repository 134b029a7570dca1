// Where Linux hosts look for a bundle's library, and the exports they call.
#include "hosting/module_library.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

namespace kiv::host
{
namespace
{

TEST(HostModuleLibraryLinux, BundleLayoutAndEntryNames)
{
    // The folder is named after the processor this program runs on (x86_64, or aarch64 under qemu too).
    utsname machine{};
    ASSERT_EQ(uname(&machine), 0);
    EXPECT_EQ(std::string(ModuleLibrary::kArchitectureFolder), std::string(machine.machine) + "-linux");
    EXPECT_STREQ(ModuleLibrary::kLibrarySuffix, ".so");
    EXPECT_STREQ(ModuleLibrary::kEntryName, "ModuleEntry");
    EXPECT_STREQ(ModuleLibrary::kExitName, "ModuleExit");
}

} // namespace
} // namespace kiv::host

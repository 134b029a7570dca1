// A folder of a test's own under the system's temporary folder, removed with all it holds afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace kiv::test
{

/** Tests of several builds run at once, so each folder takes a fresh random name and never one that is
 *  already there. The path stays a std::filesystem::path (UTF-16 on Windows), so the names tests add below it
 *  may go beyond ASCII; the prefix is plain ASCII.
 */
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& prefix = "kiv_test_")
    {
        std::random_device random;
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        do
            base = temp / (prefix + std::to_string(random()));
        while (!std::filesystem::create_directory(base));
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return base; }

private:
    std::filesystem::path base;
};

} // namespace kiv::test

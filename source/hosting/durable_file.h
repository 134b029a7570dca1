// DurableFile: a new file that is written, forced to the disk and closed, and renamed over another.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace kiv::host
{

// Made only when no file of that name exists, so that two writers never share one. Each step answers
// false on failure and error() says why, in the system's words.
class DurableFile
{
public:
    explicit DurableFile(const std::filesystem::path& path);
    ~DurableFile();
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // False when the name was taken (a retry with another name may do) or the folder refused.
    bool ok() const { return handle >= 0; }
    bool nameTaken() const { return taken; }
    const std::string& error() const { return failure; }

    bool write(std::span<const uint8_t> bytes);
    // Forces the data to the disk and closes.
    bool finish();

    // Replaces to by from in one step: a reader sees the old file or the new one, never a part.
    static bool renameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::string& why);

private:
    // What differs per system: a write of some bytes (how many, or negative), forcing to the disk, closing,
    // and the last call's error.
    static long writeSome(int handle, const uint8_t* bytes, size_t size);
    static bool sync(int handle);
    static bool close(int handle);
    static std::string lastError();

    int handle = -1;
    bool taken = false;
    std::string failure;
};

} // namespace kiv::host

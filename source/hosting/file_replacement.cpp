// Replacing a file all at once, over DurableFile: a hidden temporary name beside the target, then a rename.
#include "hosting/file_replacement.h"

#include "hosting/durable_file.h"

#include <cstdio>
#include <memory>
#include <random>

namespace kiv::host
{

namespace fs = std::filesystem;

namespace
{

// A new file beside the target, under a name no other writer holds; null with why when none can be made
// or the target is a folder.
std::unique_ptr<DurableFile> newFileBeside(const fs::path& target, fs::path& name, std::string& why)
{
    std::error_code ec;
    if (fs::is_directory(target, ec))
    {
        why = "it is a folder";
        return nullptr;
    }
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        name = target;
        name.replace_filename(
            fs::path(".").concat(target.filename().native()).concat(fs::path(suffix).native()));
        auto file = std::make_unique<DurableFile>(name);
        if (file->ok())
            return file;
        why = file->error();
        if (!file->nameTaken())
            break;
    }
    return nullptr;
}

} // namespace

bool replaceFile(const fs::path& target, std::span<const uint8_t> bytes, std::string& why)
{
    fs::path name;
    const std::unique_ptr<DurableFile> file = newFileBeside(target, name, why);
    if (!file)
        return false;
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    bool done = file->write(bytes);
    if (!done)
        why = file->error();
    const bool closed = file->finish(); // closed in any case, so that it can be removed
    if (done && !closed)
        why = file->error();
    done = done && closed;
    if (done && fs::exists(old))
        fs::permissions(name, old.permissions(), ec); // the replacement keeps who may read the old file
    done = done && DurableFile::renameOver(name, target, why);
    if (!done)
        fs::remove(name, ec);
    return done;
}

bool canReplaceFile(const fs::path& target, std::string& why)
{
    fs::path name;
    if (!newFileBeside(target, name, why))
        return false;
    std::error_code ec;
    fs::remove(name, ec); // closed already, as the file went
    return true;
}

} // namespace kiv::host

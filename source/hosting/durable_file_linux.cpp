// DurableFile's system calls on POSIX descriptors: O_EXCL, fsync, rename(2), and the folder's entry synced
// too.
#include "hosting/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kiv::host
{

DurableFile::DurableFile(const std::filesystem::path& path)
{
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0)
    {
        taken = errno == EEXIST;
        failure = std::strerror(errno);
    }
}

long DurableFile::writeSome(int handle, const uint8_t* bytes, size_t size)
{
    ssize_t n = 0;
    do
        n = ::write(handle, bytes, size);
    while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

bool DurableFile::sync(int handle)
{
    return ::fsync(handle) == 0;
}

bool DurableFile::close(int handle)
{
    return ::close(handle) == 0;
}

std::string DurableFile::lastError()
{
    return std::strerror(errno);
}

bool DurableFile::renameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string& why)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
    {
        why = std::strerror(errno);
        return false;
    }
    // The new name lasts a power cut only once the folder's entry is on the disk as well.
    const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace kiv::host

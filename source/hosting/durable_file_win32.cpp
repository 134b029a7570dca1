// DurableFile's system calls on the C runtime's descriptors: _O_EXCL, _commit, and MoveFileExW replacing the
// target.
#include "hosting/durable_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kiv::host
{

DurableFile::DurableFile(const std::filesystem::path& path)
{
    handle = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                      _S_IREAD | _S_IWRITE);
    if (handle < 0)
    {
        taken = errno == EEXIST;
        failure = std::strerror(errno);
    }
}

long DurableFile::writeSome(int handle, const uint8_t* bytes, size_t size)
{
    return ::_write(handle, bytes, static_cast<unsigned>(std::min<size_t>(size, 1u << 30)));
}

bool DurableFile::sync(int handle)
{
    return ::_commit(handle) == 0;
}

bool DurableFile::close(int handle)
{
    return ::_close(handle) == 0;
}

std::string DurableFile::lastError()
{
    return std::strerror(errno);
}

bool DurableFile::renameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string& why)
{
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    why = "Windows error " + std::to_string(GetLastError());
    return false;
}

} // namespace kiv::host

// DurableFile's steps that every system shares, over the per-system calls.
#include "hosting/durable_file.h"

namespace kiv::host
{

DurableFile::~DurableFile()
{
    if (handle >= 0)
        close(handle);
}

bool DurableFile::write(std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (handle >= 0 && done < bytes.size())
    {
        const long n = writeSome(handle, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
        {
            failure = n < 0 ? lastError() : "nothing more could be written";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return handle >= 0;
}

bool DurableFile::finish()
{
    if (handle < 0)
        return false;
    const bool synced = sync(handle);
    if (!synced)
        failure = lastError();
    const bool closed = close(handle);
    if (synced && !closed)
        failure = lastError();
    handle = -1;
    return synced && closed;
}

} // namespace kiv::host

// In-memory streams for state chunks.
#include "hosting/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kiv::host
{

using Steinberg::int32;
using Steinberg::int64;
using Steinberg::tresult;

// Keeps a state chunk in a byte vector with one cursor shared by reads and writes. Both ask a
// hook, allowRead or allowWrite, how many bytes may move, then copy that many and advance the
// cursor. FailingStream overrides the hooks to fail or shorten a transfer and leaves the copying
// to the base.
MemoryStream::MemoryStream(std::vector<uint8_t> bytes) : content(std::move(bytes)) {}

void MemoryStream::assign(std::vector<uint8_t> bytes)
{
    content = std::move(bytes);
    cursor = 0;
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytesRead)
        *numBytesRead = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return Steinberg::kInvalidArgument;
    // The cursor may stand past the end: with 10 bytes and the cursor at 14 the difference is -4,
    // so available becomes 0 and the read succeeds with nothing.
    const int64 available = std::max<int64>(0, static_cast<int64>(content.size()) - cursor);
    // The hook sees only bytes that exist, so a FailingStream's limit isn't used up by asking
    // beyond the end.
    const int32 allowed = allowRead(static_cast<int32>(std::min<int64>(numBytes, available)));
    if (allowed < 0)
        return Steinberg::kResultFalse;
    if (allowed > 0)
        std::memcpy(buffer, content.data() + cursor, static_cast<size_t>(allowed));
    cursor += allowed;
    if (numBytesRead)
        *numBytesRead = allowed;
    return Steinberg::kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten)
        *numBytesWritten = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return Steinberg::kInvalidArgument;
    const int32 allowed = allowWrite(numBytes);
    if (allowed < 0)
        return Steinberg::kResultFalse;
    // Overwrites in place and grows only as needed: 10 bytes, cursor 8 and 5 to write give an end
    // of 13.
    const auto end = static_cast<size_t>(cursor + allowed);
    if (end > content.size())
    {
        try
        {
            // Resized before anything is copied, so running out of memory leaves content and
            // cursor as they were.
            content.resize(end, 0);
        }
        catch (...)
        {
            return Steinberg::kOutOfMemory;
        }
    }
    if (allowed > 0)
        std::memcpy(content.data() + cursor, buffer, static_cast<size_t>(allowed));
    cursor += allowed;
    if (numBytesWritten)
        *numBytesWritten = allowed;
    return Steinberg::kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
    int64 base = 0;
    switch (mode)
    {
    case kIBSeekSet:
        base = 0;
        break;
    case kIBSeekCur:
        base = cursor;
        break;
    case kIBSeekEnd:
        base = static_cast<int64>(content.size());
        break;
    default:
        return Steinberg::kInvalidArgument;
    }
    // Checks the range without forming base + pos, which could overflow. With base 10, pos -10
    // lands on 0 and -11 is refused, the cursor staying put.
    if (pos < -base || pos > std::numeric_limits<int64>::max() - base)
        return Steinberg::kResultFalse;
    cursor = base + pos;
    if (result)
        *result = cursor;
    return Steinberg::kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
    if (pos == nullptr)
        return Steinberg::kInvalidArgument;
    *pos = cursor;
    return Steinberg::kResultOk;
}

tresult PLUGIN_API MemoryStream::getStreamSize(int64& size)
{
    size = static_cast<int64>(content.size());
    return Steinberg::kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize(int64 size)
{
    if (size < 0)
        return Steinberg::kInvalidArgument;
    try
    {
        // The cursor isn't moved, so shrinking can leave it past the end, which read and seek
        // allow for.
        content.resize(static_cast<size_t>(size), 0);
    }
    catch (...)
    {
        return Steinberg::kOutOfMemory;
    }
    return Steinberg::kResultOk;
}

FailingStream::FailingStream(int64 limitBytes, Failure how, std::vector<uint8_t> bytes)
    : MemoryStream(std::move(bytes)), limit(limitBytes), failure(how)
{
}

// With limit 10, 8 used and 5 requested, 2 are left. Error answers -1 and leaves the count at 8,
// so a later request for 2 still passes; Short grants 2, and later requests get 0.
int32 FailingStream::allow(int64& used, int32 requested)
{
    const int64 left = std::max<int64>(0, limit - used);
    if (requested <= left)
    {
        used += requested;
        return requested;
    }
    if (failure == Failure::Error)
        return -1;
    used += left;
    return static_cast<int32>(left);
}

int32 FailingStream::allowRead(int32 requested)
{
    return allow(bytesRead, requested);
}

int32 FailingStream::allowWrite(int32 requested)
{
    return allow(bytesWritten, requested);
}

tresult PLUGIN_API FailingStream::seek(int64 pos, int32 mode, int64* result)
{
    if (seekFails)
        return Steinberg::kResultFalse;
    return MemoryStream::seek(pos, mode, result);
}

tresult PLUGIN_API FailingStream::tell(int64* pos)
{
    if (tellFails)
        return Steinberg::kResultFalse;
    return MemoryStream::tell(pos);
}

} // namespace kiv::host

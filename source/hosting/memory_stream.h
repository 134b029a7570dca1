// In-memory streams for state chunks: a plain one, and one that fails on purpose.
#pragma once

#include "hosting/host_object.h"

#include "pluginterfaces/base/ibstream.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv::host
{

// A growable byte stream with a cursor, as a host hands to getState/setState. Seeking before the
// start is refused; writing past the end fills the gap with zero bytes.
class MemoryStream : public HostOwned<Steinberg::IBStream, Steinberg::ISizeableStream>
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> content);

    std::span<const uint8_t> bytes() const { return content; }
    std::vector<uint8_t> copyBytes() const { return content; }
    void rewind() { cursor = 0; }
    // Replaces the content and rewinds.
    void assign(std::vector<uint8_t> bytes);
    Steinberg::int64 position() const { return cursor; }

    Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes,
                                       Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode,
                                       Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

    Steinberg::tresult PLUGIN_API getStreamSize(Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize(Steinberg::int64 size) override;

protected:
    // How many of the requested bytes a read or write may move (a subclass limits it); -1 fails the call.
    virtual Steinberg::int32 allowRead(Steinberg::int32 requested) { return requested; }
    virtual Steinberg::int32 allowWrite(Steinberg::int32 requested) { return requested; }

private:
    std::vector<uint8_t> content;
    Steinberg::int64 cursor = 0;
};

// A stream that goes wrong after a number of bytes: reading or writing across the limit either
// fails (kResultFalse, nothing moved) or goes short (the bytes up to the limit, kResultOk).
class FailingStream : public MemoryStream
{
public:
    enum class Failure
    {
        Error,
        Short
    };

    // The limit counts the bytes read and, separately, the bytes written since construction.
    explicit FailingStream(Steinberg::int64 limitBytes, Failure failure = Failure::Error,
                           std::vector<uint8_t> content = {});

    void setSeekFails(bool fails) { seekFails = fails; }
    void setTellFails(bool fails) { tellFails = fails; }

    Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode,
                                       Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

protected:
    Steinberg::int32 allowRead(Steinberg::int32 requested) override;
    Steinberg::int32 allowWrite(Steinberg::int32 requested) override;

private:
    Steinberg::int32 allow(Steinberg::int64& used, Steinberg::int32 requested);

    Steinberg::int64 limit;
    Failure failure;
    Steinberg::int64 bytesRead = 0;
    Steinberg::int64 bytesWritten = 0;
    bool seekFails = false;
    bool tellFails = false;
};

} // namespace kiv::host

// A memory stream that hands out only a few bytes per read, as a host's file or network stream may.
#pragma once

#include "hosting/memory_stream.h"

namespace kiv::host
{

// Every read moves at most bytesPerRead bytes and answers kResultOk, without being at the end; writes are
// whole. A reader that takes a short read for the end of the data reads too little from it.
class TrickleStream : public MemoryStream
{
public:
    explicit TrickleStream(std::vector<uint8_t> content = {}, Steinberg::int32 bytesPerRead = 1);

    // How many reads the stream has answered, to see that a reader came back for the rest.
    Steinberg::int32 readCalls() const { return reads; }

protected:
    Steinberg::int32 allowRead(Steinberg::int32 requested) override;

private:
    Steinberg::int32 bytesPerRead;
    Steinberg::int32 reads = 0;
};

} // namespace kiv::host

// The trickling stream's limit on each read.
#include "trickle_stream.h"

#include <algorithm>

namespace kiv::host
{

TrickleStream::TrickleStream(std::vector<uint8_t> content, Steinberg::int32 bytesPerRead)
    : MemoryStream(std::move(content)), bytesPerRead(std::max<Steinberg::int32>(1, bytesPerRead))
{
}

Steinberg::int32 TrickleStream::allowRead(Steinberg::int32 requested)
{
    ++reads;
    return std::min(requested, bytesPerRead);
}

} // namespace kiv::host

// Writer and reader of the processor's state chunk; little-endian, fixed-width fields.
#include "framework/state_chunk.h"

#include "framework/byte_packing.h"

namespace kiv
{

using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::tresult;

// The chunk is 12 header bytes (magic, version, count), then 12 bytes per entry (4 for the
// identifier, 8 for the value), so four entries take 60. readState takes the fields back in this
// same order.
tresult writeState(Steinberg::IBStream* stream, uint32_t version, const StateEntry* entries, size_t count)
{
    // The count must fit the header's 32-bit field. A null list is accepted when count is 0; the
    // chunk is then just the header.
    if (stream == nullptr || (entries == nullptr && count > 0) || count > UINT32_MAX)
        return kResultFalse;
    uint8_t header[kStateHeaderBytes];
    ByteWriter head(header, sizeof header);
    head.u32(kStateMagic);
    head.u32(version);
    head.u32(static_cast<uint32_t>(count));
    if (!head.writeTo(*stream))
        return kResultFalse;
    for (size_t k = 0; k < count; ++k)
    {
        uint8_t entry[kStateEntryBytes];
        ByteWriter fields(entry, sizeof entry);
        fields.u32(entries[k].id);
        fields.f64(entries[k].value);
        // A failure here leaves the header and the earlier entries in the stream.
        if (!fields.writeTo(*stream))
            return kResultFalse;
    }
    return kResultOk;
}

StateReadResult readState(Steinberg::IBStream* stream, StateEntry* destination, size_t capacity)
{
    if (stream == nullptr || (destination == nullptr && capacity > 0))
        return {};
    uint8_t header[kStateHeaderBytes];
    if (!ByteReader::readFully(*stream, header, sizeof header))
        return {};
    ByteReader head(header, sizeof header);
    if (head.u32() != kStateMagic)
        return {};
    // The version is handed back unjudged; accepting it is the caller's decision.
    const uint32_t version = head.u32();
    const uint32_t count = head.u32();
    size_t kept = 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        uint8_t entry[kStateEntryBytes];
        // Earlier entries may already have overwritten the destination here, so callers must go by
        // the returned count, which is 0.
        if (!ByteReader::readFully(*stream, entry, sizeof entry))
            return {};
        ByteReader fields(entry, sizeof entry);
        const uint32_t id = fields.u32();
        const double value = fields.f64();
        // With count 5 and capacity 4, the fifth entry is read but not stored, and kept stays 4.
        if (kept < capacity)
            destination[kept++] = StateEntry{id, value};
    }
    return StateReadResult{true, version, kept};
}

} // namespace kiv

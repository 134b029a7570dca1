// Writer and reader of the processor's state chunk; little-endian, fixed-width fields.
#include "framework/state_chunk.h"

#include <cstring>

namespace kiv
{

using Steinberg::int32;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::tresult;

namespace
{

void putU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t getU32(const uint8_t* p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}
void putF64(uint8_t* p, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(bits >> (8 * i));
}
double getF64(const uint8_t* p)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(p[i]) << (8 * i);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

bool writeAll(Steinberg::IBStream* stream, const uint8_t* data, int32 size)
{
    int32 written = 0;
    return stream->write(const_cast<uint8_t*>(data), size, &written) == kResultOk && written == size;
}

// A read may hand out fewer bytes than asked without being at the end: ask again for the rest.
bool readAll(Steinberg::IBStream* stream, uint8_t* data, int32 size)
{
    int32 got = 0;
    while (got < size)
    {
        int32 n = 0;
        if (stream->read(data + got, size - got, &n) != kResultOk || n <= 0 || n > size - got)
            return false;
        got += n;
    }
    return true;
}

} // namespace

tresult writeState(Steinberg::IBStream* stream, uint32_t version, const StateEntry* entries, size_t count)
{
    if (stream == nullptr || (entries == nullptr && count > 0) || count > UINT32_MAX)
        return kResultFalse;
    uint8_t header[kStateHeaderBytes];
    putU32(header, kStateMagic);
    putU32(header + 4, version);
    putU32(header + 8, static_cast<uint32_t>(count));
    if (!writeAll(stream, header, sizeof header))
        return kResultFalse;
    for (size_t k = 0; k < count; ++k)
    {
        uint8_t id[4];
        uint8_t value[8];
        putU32(id, entries[k].id);
        putF64(value, entries[k].value);
        if (!writeAll(stream, id, sizeof id) || !writeAll(stream, value, sizeof value))
            return kResultFalse;
    }
    return kResultOk;
}

StateReadResult readState(Steinberg::IBStream* stream, StateEntry* destination, size_t capacity)
{
    StateReadResult result;
    if (stream == nullptr || (destination == nullptr && capacity > 0))
        return result;
    uint8_t header[kStateHeaderBytes];
    if (!readAll(stream, header, sizeof header) || getU32(header) != kStateMagic)
        return result;
    const uint32_t count = getU32(header + 8);
    size_t kept = 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        uint8_t id[4];
        uint8_t value[8];
        if (!readAll(stream, id, sizeof id) || !readAll(stream, value, sizeof value))
            return StateReadResult{};
        if (kept < capacity)
            destination[kept++] = StateEntry{getU32(id), getF64(value)};
    }
    result.ok = true;
    result.version = getU32(header + 4);
    result.count = kept;
    return result;
}

} // namespace kiv

// The byte writer and reader, and their exchange with an IBStream.
#include "framework/byte_packing.h"

#include <cstring>
#include <limits>

namespace kiv
{

using Steinberg::int32;
using Steinberg::kResultOk;

void ByteWriter::put(uint64_t v, size_t width)
{
    // used never exceeds capacity, so the subtraction cannot wrap, while used + width could for a
    // huge width.
    if (width > capacity - used)
    {
        // A dropped field leaves used where it was, so a later, smaller field may still be stored.
        // The bytes form a complete record only while overflowed() is false.
        overflow = true;
        return;
    }
    // Shifting the value instead of copying its memory fixes the byte order on every host: 0x0102
    // at width 2 is stored as 02, 01.
    for (size_t i = 0; i < width; ++i)
        buffer[used + i] = static_cast<uint8_t>(v >> (8 * i));
    used += width;
}

void ByteWriter::f64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put(bits, 8);
}

void ByteWriter::raw(const void* bytes, size_t count)
{
    if (count > capacity - used)
    {
        overflow = true;
        return;
    }
    // An empty field may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0)
        std::memcpy(buffer + used, bytes, count);
    used += count;
}

bool ByteWriter::writeTo(Steinberg::IBStream& stream) const
{
    // IBStream counts in int32, so a larger size would not survive the cast below.
    if (used > static_cast<size_t>(std::numeric_limits<int32>::max()))
        return false;
    const auto wanted = static_cast<int32>(used);
    int32 written = 0;
    return stream.write(buffer, wanted, &written) == kResultOk && written == wanted;
}

uint64_t ByteReader::get(size_t width)
{
    if (width > size - taken)
    {
        pastEnd = true;
        // Jumping to the end makes every later non-empty read fail too, so a caller can take a run
        // of fields and check exhausted() once.
        taken = size;
        return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i)
        v |= static_cast<uint64_t>(data[taken + i]) << (8 * i);
    taken += width;
    return v;
}

double ByteReader::f64()
{
    const uint64_t bits = get(8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool ByteReader::match(const void* bytes, size_t count)
{
    if (count > size - taken)
    {
        pastEnd = true;
        taken = size;
        return false;
    }
    const bool same = std::memcmp(data + taken, bytes, count) == 0;
    taken += count;
    return same;
}

bool ByteReader::readFully(Steinberg::IBStream& stream, uint8_t* buffer, size_t count)
{
    if (count > static_cast<size_t>(std::numeric_limits<int32>::max()))
        return false;
    const auto wanted = static_cast<int32>(count);
    int32 got = 0;
    while (got < wanted)
    {
        int32 n = 0;
        // A stream at its end may answer kResultOk with zero bytes, which would loop forever
        // without the n <= 0 test. The upper bound keeps got within the buffer.
        if (stream.read(buffer + got, wanted - got, &n) != kResultOk || n <= 0 || n > wanted - got)
            return false;
        got += n;
    }
    return true;
}

} // namespace kiv

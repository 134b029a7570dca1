// ByteCursor: bounds-checked reads with the file offset in every refusal.
#include "smf/byte_cursor.h"

#include "smf/smf_error.h"

namespace kiv::smf
{

// Walks a borrowed span from front to back, checking the remaining length before each access.
// Numbers are assembled byte by byte, so the machine's own byte order does not matter. The span's
// memory must outlive the cursor and the parts that take returns.
ByteCursor::ByteCursor(std::span<const uint8_t> bytes, size_t fileOffset) : bytes_(bytes), base_(fileOffset)
{
}

void ByteCursor::need(size_t count, const char* what) const
{
    // Comparing with left() avoids adding count to the position, a sum that a huge count could
    // overflow.
    if (count > left())
        throw SmfError(offset(), std::string("cut short inside ") + what + " (" + std::to_string(count) +
                                     " bytes needed, " + std::to_string(left()) + " left)");
}

uint8_t ByteCursor::u8(const char* what)
{
    need(1, what);
    return bytes_[position_++];
}

uint8_t ByteCursor::peek(const char* what) const
{
    need(1, what);
    return bytes_[position_];
}

uint32_t ByteCursor::u16(const char* what)
{
    // Checking both bytes first leaves the position unmoved when the read is refused.
    need(2, what);
    const uint32_t value = (uint32_t{bytes_[position_]} << 8) | bytes_[position_ + 1];
    position_ += 2;
    return value;
}

uint32_t ByteCursor::u32(const char* what)
{
    need(4, what);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | bytes_[position_++];
    return value;
}

uint32_t ByteCursor::vlq(const char* what)
{
    // Kept so that an overlong quantity is reported at its first byte, not after its fourth.
    const size_t start = offset();
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        const uint8_t b = u8(what);
        // Seven bits per byte, highest first: 0x81 0x48 gives 1 * 128 + 72 = 200.
        value = (value << 7) | (b & 0x7F);
        if ((b & 0x80) == 0)
            return value;
    }
    throw SmfError(start, std::string("a variable-length quantity of more than 4 bytes in ") + what);
}

std::span<const uint8_t> ByteCursor::take(size_t count, const char* what)
{
    need(count, what);
    const std::span<const uint8_t> part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
}

} // namespace kiv::smf

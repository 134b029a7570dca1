// ByteCursor: reads big-endian numbers and variable-length quantities from a span, never past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kiv::smf
{

// Offsets count from the start of the whole file, so that every refusal names the byte a user can look at.
class ByteCursor
{
public:
    ByteCursor(std::span<const uint8_t> bytes, size_t fileOffset);

    size_t offset() const { return base_ + position_; }
    size_t left() const { return bytes_.size() - position_; }
    bool atEnd() const { return position_ == bytes_.size(); }

    // Each throws SmfError at the current offset when fewer bytes are left than it needs; `what` names the
    // thing being read in that message ("the header", "a track chunk").
    uint8_t u8(const char* what);
    uint8_t peek(const char* what) const;
    uint32_t u16(const char* what);
    uint32_t u32(const char* what);
    // At most four bytes, as the file standard allows: 0x0FFFFFFF at the largest.
    uint32_t vlq(const char* what);
    std::span<const uint8_t> take(size_t count, const char* what);

private:
    void need(size_t count, const char* what) const;

    std::span<const uint8_t> bytes_;
    size_t base_;
    size_t position_ = 0;
};

} // namespace kiv::smf

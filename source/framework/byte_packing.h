// Little-endian packing of fixed-width fields into a byte buffer and back, and such buffers over an IBStream.
#pragma once

#include "pluginterfaces/base/ibstream.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

// Appends fields to a caller's buffer, least significant byte first; fields that do not fit are dropped and
// mark the writer as overflowed.
class ByteWriter
{
public:
    ByteWriter(uint8_t* buffer, size_t capacity) : buffer(buffer), capacity(capacity) {}

    void u8(uint8_t v) { put(v, 1); }
    void u16(uint16_t v) { put(v, 2); }
    void u32(uint32_t v) { put(v, 4); }
    void f64(double v);
    void raw(const void* bytes, size_t count);

    size_t size() const { return used; }
    bool overflowed() const { return overflow; }

    // Writes what was packed in one call; true only when the stream took every byte.
    bool writeTo(Steinberg::IBStream& stream) const;

private:
    void put(uint64_t v, size_t width);

    uint8_t* buffer;
    size_t capacity;
    size_t used = 0;
    bool overflow = false;
};

// Takes fields from a buffer in the order a ByteWriter wrote them; reading past the end gives 0 and marks the
// reader as exhausted.
class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    uint8_t u8() { return static_cast<uint8_t>(get(1)); }
    uint16_t u16() { return static_cast<uint16_t>(get(2)); }
    uint32_t u32() { return static_cast<uint32_t>(get(4)); }
    uint64_t u64() { return get(8); }
    double f64();
    // True when the next bytes equal `bytes`; they are taken either way.
    bool match(const void* bytes, size_t count);

    bool exhausted() const { return pastEnd; }

    // Fills `buffer` with exactly `count` bytes, asking again after a short read (a stream may hand out fewer
    // bytes than asked without being at its end); false when the stream fails or ends first.
    static bool readFully(Steinberg::IBStream& stream, uint8_t* buffer, size_t count);

private:
    uint64_t get(size_t width);

    const uint8_t* data;
    size_t size;
    size_t taken = 0;
    bool pastEnd = false;
};

} // namespace kiv

// Map-row encoding and hidden-parameter titles.
#include "framework/midi_scheme.h"

#include "framework/byte_packing.h"

#include <cstdio>

namespace kiv
{

// Packs map rows into a fixed eight-byte layout and back, and writes the titles of hidden
// parameters. Encoding and decoding must visit the fields in the same order, as the bytes carry no
// tags.
void encodeMapRow(const CcMapRow& row, uint8_t* out8)
{
    ByteWriter bytes(out8, kMapRowBytes);
    bytes.u32(row.paramId);
    bytes.u8(row.channel);
    bytes.u8(row.reserved);
    bytes.u16(static_cast<uint16_t>(row.source));
}

CcMapRow decodeMapRow(const uint8_t* in8)
{
    ByteReader bytes(in8, kMapRowBytes);
    CcMapRow row;
    row.paramId = bytes.u32();
    row.channel = bytes.u8();
    row.reserved = bytes.u8();
    // Casting back through int16_t restores negative sources: -1 travels as 0xFFFF.
    row.source = static_cast<int16_t>(bytes.u16());
    return row;
}

// The identifier fills the low 32 bits and the source the top 16. CC 11 on channel 0, identifier
// 0x200B0, reads as 0x000B0000000200B0.
uint64_t mapRowAsU64(const CcMapRow& row)
{
    uint8_t bytes[kMapRowBytes];
    encodeMapRow(row, bytes);
    return ByteReader(bytes, sizeof bytes).u64();
}

void formatThruTitle(int32_t source, int32_t channel, char (&out)[kHiddenTitleCapacity])
{
    // Channels count from 0 internally and from 1 in titles.
    const unsigned shownChannel = static_cast<unsigned>(channel + 1);
    if (source == kSourcePressure)
        std::snprintf(out, sizeof out, "Thru Pressure ch %u", shownChannel);
    else if (source == kSourcePitchBend)
        std::snprintf(out, sizeof out, "Thru PitchBend ch %u", shownChannel);
    else
        std::snprintf(out, sizeof out, "Thru CC %u ch %u", static_cast<unsigned>(source), shownChannel);
}

void formatCatchTitle(int32_t slot, int32_t channel, char (&out)[kHiddenTitleCapacity])
{
    std::snprintf(out, sizeof out, "CC Catch s%zu ch%zu", static_cast<size_t>(slot),
                  static_cast<size_t>(channel + 1));
}

} // namespace kiv

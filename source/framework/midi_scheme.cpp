// Map-row encoding and hidden-parameter titles.
#include "framework/midi_scheme.h"

#include <cstdio>

namespace kiv
{

void encodeMapRow(const CcMapRow& row, uint8_t* out8)
{
    out8[0] = static_cast<uint8_t>(row.paramId);
    out8[1] = static_cast<uint8_t>(row.paramId >> 8);
    out8[2] = static_cast<uint8_t>(row.paramId >> 16);
    out8[3] = static_cast<uint8_t>(row.paramId >> 24);
    out8[4] = row.channel;
    out8[5] = row.reserved;
    const auto source = static_cast<uint16_t>(row.source);
    out8[6] = static_cast<uint8_t>(source);
    out8[7] = static_cast<uint8_t>(source >> 8);
}

CcMapRow decodeMapRow(const uint8_t* in8)
{
    CcMapRow row;
    row.paramId = static_cast<uint32_t>(in8[0]) | (static_cast<uint32_t>(in8[1]) << 8) |
                  (static_cast<uint32_t>(in8[2]) << 16) | (static_cast<uint32_t>(in8[3]) << 24);
    row.channel = in8[4];
    row.reserved = in8[5];
    row.source = static_cast<int16_t>(static_cast<uint16_t>(in8[6] | (in8[7] << 8)));
    return row;
}

uint64_t mapRowAsU64(const CcMapRow& row)
{
    return static_cast<uint64_t>(row.paramId) | (static_cast<uint64_t>(row.channel) << 32) |
           (static_cast<uint64_t>(row.reserved) << 40) |
           (static_cast<uint64_t>(static_cast<uint16_t>(row.source)) << 48);
}

void formatThruTitle(int32_t source, int32_t channel, char (&out)[kHiddenTitleCapacity])
{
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

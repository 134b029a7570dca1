// The MIDI-over-parameter scheme: controller sources, hidden parameter identifiers, titles and map rows.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

using Steinberg::Vst::ParamID;

// A controller source: 0..127 a CC number, then channel pressure and pitch bend.
constexpr int32_t kNoSource = -1;
constexpr int32_t kSourcePressure = 128;
constexpr int32_t kSourcePitchBend = 129;
constexpr int32_t kSourceCount = 130;
constexpr int32_t kChannelCount = 16;

constexpr ParamID kCatchParamBase = 0x10000;
constexpr int32_t kCatchSlotCount = 8;
constexpr ParamID kCatchParamLast = kCatchParamBase + kCatchSlotCount * kChannelCount - 1; // 0x1007F

constexpr ParamID kThruParamBase = 0x20000;
constexpr int32_t kThruParamCount = kSourceCount * kChannelCount;        // 2080
constexpr ParamID kThruParamLast = kThruParamBase + kThruParamCount - 1; // 0x2081F

constexpr int32_t kMaxMapRows = kCatchSlotCount * kChannelCount; // 128
constexpr size_t kMapRowBytes = 8;
constexpr const char* kCcMapMessageId = "kiv.cc.map";
constexpr const char* kCcMapRowsAttribute = "rows";

// Hidden parameters stay out of the host's lists and automation.
constexpr int32_t kHiddenParamFlags =
    Steinberg::Vst::ParameterInfo::kIsReadOnly | Steinberg::Vst::ParameterInfo::kIsHidden;

constexpr ParamID thruParamId(int32_t source, int32_t channel)
{
    return kThruParamBase + static_cast<ParamID>(source) * 16u + static_cast<ParamID>(channel);
}
constexpr ParamID catchParamId(int32_t slot, int32_t channel)
{
    return kCatchParamBase + static_cast<ParamID>(slot) * 16u + static_cast<ParamID>(channel);
}
constexpr bool isThruParamId(ParamID id)
{
    return id >= kThruParamBase && id <= kThruParamLast;
}
constexpr bool isCatchParamId(ParamID id)
{
    return id >= kCatchParamBase && id <= kCatchParamLast;
}
constexpr bool isReservedParamId(ParamID id)
{
    return isThruParamId(id) || isCatchParamId(id);
}
constexpr int32_t thruSourceOf(ParamID id)
{
    return static_cast<int32_t>((id - kThruParamBase) >> 4);
}
constexpr int32_t catchSlotOf(ParamID id)
{
    return static_cast<int32_t>((id - kCatchParamBase) >> 4);
}
constexpr int32_t channelOf(ParamID id)
{
    return static_cast<int32_t>(id & 0xFu);
}

// Default normalised value of a hidden parameter: pitch bend rests at the centre.
constexpr double hiddenParamDefault(int32_t source)
{
    return source == kSourcePitchBend ? 0.5 : 0.0;
}

// What one hidden parameter identifier carries; eight little-endian bytes on the wire.
struct CcMapRow
{
    uint32_t paramId = 0;
    uint8_t channel = 0;
    uint8_t reserved = 0;
    int16_t source = 0;
};
static_assert(sizeof(CcMapRow) == kMapRowBytes, "a map row is eight packed bytes");

// The row a pass-through identifier stands for, computed from the identifier alone.
constexpr CcMapRow thruRowFor(ParamID id)
{
    return CcMapRow{id, static_cast<uint8_t>(channelOf(id)), 0, static_cast<int16_t>(thruSourceOf(id))};
}

void encodeMapRow(const CcMapRow& row, uint8_t* out8);
CcMapRow decodeMapRow(const uint8_t* in8);
// The little-endian 64-bit reading of a row's eight bytes.
uint64_t mapRowAsU64(const CcMapRow& row);

// ASCII titles of the hidden parameters ("Thru CC 11 ch 1", "CC Catch s0 ch1"); buffer of 64.
constexpr size_t kHiddenTitleCapacity = 64;
void formatThruTitle(int32_t source, int32_t channel, char (&out)[kHiddenTitleCapacity]);
void formatCatchTitle(int32_t slot, int32_t channel, char (&out)[kHiddenTitleCapacity]);

} // namespace kiv

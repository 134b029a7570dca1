// The controller's eight catch slots: which source each one catches and which parameter selects it.
#pragma once

#include "framework/midi_scheme.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

class CatchSlots
{
public:
    static constexpr int32_t kNoSelector = -1;

    bool isAssigned(int32_t slot) const { return inRange(slot) && sources_[slot] != kNoSource; }
    // The slot's source; kNoSource for an unassigned slot or one outside 0..7.
    int32_t source(int32_t slot) const { return inRange(slot) ? sources_[slot] : kNoSource; }
    int32_t selectorId(int32_t slot) const { return inRange(slot) ? selectorIds_[slot] : kNoSelector; }

    // Assigns or re-points a slot; the caller has checked the slot and the source.
    void setSource(int32_t slot, int32_t source) { sources_[slot] = source; }
    void setSelectorId(int32_t slot, int32_t id) { selectorIds_[slot] = id; }

    // The first slot whose selector parameter is `id`, or -1.
    int32_t slotOfSelector(Steinberg::Vst::ParamID id) const;
    // The first slot catching `source`, or -1; unassigned slots never match.
    int32_t slotOfSource(int32_t source) const;

    // The map rows in message order (slots ascending, channels 0..15 within a slot), at most capacity.
    size_t buildRows(CcMapRow* out, size_t capacity) const;

private:
    static bool inRange(int32_t slot) { return slot >= 0 && slot < kCatchSlotCount; }

    int32_t sources_[kCatchSlotCount] = {kNoSource, kNoSource, kNoSource, kNoSource,
                                         kNoSource, kNoSource, kNoSource, kNoSource};
    int32_t selectorIds_[kCatchSlotCount] = {kNoSelector, kNoSelector, kNoSelector, kNoSelector,
                                             kNoSelector, kNoSelector, kNoSelector, kNoSelector};
};

} // namespace kiv

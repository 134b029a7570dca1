// Slot lookups and the map rows that tell the processor what each catch parameter carries.
#include "framework/controller/catch_slots.h"

namespace kiv
{

int32_t CatchSlots::slotOfSelector(Steinberg::Vst::ParamID id) const
{
    for (int32_t slot = 0; slot < kCatchSlotCount; ++slot)
    {
        if (selectorIds_[slot] != kNoSelector &&
            static_cast<Steinberg::Vst::ParamID>(selectorIds_[slot]) == id)
            return slot;
    }
    return -1;
}

int32_t CatchSlots::slotOfSource(int32_t source) const
{
    if (source == kNoSource)
        return -1;
    for (int32_t slot = 0; slot < kCatchSlotCount; ++slot)
    {
        if (sources_[slot] == source)
            return slot;
    }
    return -1;
}

size_t CatchSlots::buildRows(CcMapRow* out, size_t capacity) const
{
    if (out == nullptr)
        return 0;
    size_t count = 0;
    for (int32_t slot = 0; slot < kCatchSlotCount; ++slot)
    {
        if (sources_[slot] == kNoSource)
            continue;
        for (int32_t channel = 0; channel < kChannelCount; ++channel)
        {
            if (count == capacity)
                return count;
            out[count++] = CcMapRow{catchParamId(slot, channel), static_cast<uint8_t>(channel), 0,
                                    static_cast<int16_t>(sources_[slot])};
        }
    }
    return count;
}

} // namespace kiv

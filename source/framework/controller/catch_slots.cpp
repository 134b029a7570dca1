// Slot assignment with its parameters, slot lookups, and the map rows that tell the processor what each
// catch parameter carries.
#include "framework/controller/catch_slots.h"

#include "framework/controller/parameter_registration.h"
#include "framework/param_spec.h"
#include "framework/unit_range.h"

#include <algorithm>

namespace kiv
{

using Steinberg::kInternalError;
using Steinberg::kInvalidArgument;
using Steinberg::kResultOk;
using Steinberg::Vst::ParameterContainer;

tresult CatchSlots::add(ParameterContainer& parameters, int32_t slot, int32_t source)
{
    if (!inRange(slot) || source < 0 || source >= kSourceCount || isAssigned(slot))
        return kInvalidArgument;
    // The source is stored only after all the slot's parameters are registered, so a refusal
    // leaves isAssigned() false and the slot yields no map rows.
    if (addCatchParameters(parameters, slot, hiddenParamDefault(source)) != kResultOk)
        return kInternalError;
    sources_[slot] = source;
    return kResultOk;
}

tresult CatchSlots::addWithSelector(ParameterContainer& parameters, int32_t slot, int32_t ccNumber,
                                    ParamID selectorId, const char16_t* title, size_t titleLength)
{
    if (!inRange(slot) || ccNumber < 0 || ccNumber > 127 || isAssigned(slot))
        return kInvalidArgument;
    if (addCatchParameters(parameters, slot, 0.0) != kResultOk)
        return kInternalError;
    sources_[slot] = ccNumber;
    // CC number n rests at n / 127, which followSelector() turns back into n: 64 is registered as
    // about 0.5039, and that times 127 gives 64 again.
    if (registerAutomatableParameter(parameters, selectorId, 127, ccNumber / 127.0, title, titleLength) !=
        kResultOk)
        return kInternalError;
    // Set last, so slotOfSelector() finds only selectors that the container has accepted.
    selectorIds_[slot] = static_cast<int32_t>(selectorId);
    return kResultOk;
}

bool CatchSlots::repoint(int32_t slot, int32_t source)
{
    // An unchanged source counts as no change, which spares callers from publishing the same map
    // again. Whether another slot already catches the source is not checked.
    if (!isAssigned(slot) || source < 0 || source >= kSourceCount || sources_[slot] == source)
        return false;
    sources_[slot] = source;
    return true;
}

bool CatchSlots::followSelector(ParamID id, double value)
{
    // An id that is no selector gives slot -1, which repoint() turns down. A value of 0.25 gives
    // 31.75 and so picks CC 32. With the value held to 0..1, a selector reaches 0..127 but not the
    // sources 128 and 129.
    return repoint(slotOfSelector(id), static_cast<int32_t>(roundHalfUp(clampUnit(value) * 127.0)));
}

int32_t CatchSlots::slotOfSelector(ParamID id) const
{
    for (int32_t slot = 0; slot < kCatchSlotCount; ++slot)
    {
        // The sentinel is tested before the cast, because -1 as an unsigned ParamID would match
        // the id 0xFFFFFFFF.
        if (selectorIds_[slot] != kNoSelector && static_cast<ParamID>(selectorIds_[slot]) == id)
            return slot;
    }
    return -1;
}

int32_t CatchSlots::slotOfSource(int32_t source) const
{
    // Free slots hold kNoSource, so without this test a search for it would find the first free
    // slot.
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
            // The limit is tested per row, so a short buffer can end within a slot: with slots 0
            // and 2 assigned and room for 20, it gets the 16 rows of slot 0 and channels 0..3 of
            // slot 2.
            if (count == capacity)
                return count;
            out[count++] = CcMapRow{catchParamId(slot, channel), static_cast<uint8_t>(channel), 0,
                                    static_cast<int16_t>(sources_[slot])};
        }
    }
    return count;
}

size_t CatchSlots::buildRowNumbers(uint64_t* out, size_t capacity) const
{
    if (out == nullptr)
        return 0;
    CcMapRow rows[kMaxMapRows];
    // The smaller of both limits keeps buildRows() inside the local array and the copy below
    // inside the caller's.
    const size_t count = buildRows(rows, std::min(capacity, static_cast<size_t>(kMaxMapRows)));
    for (size_t i = 0; i < count; ++i)
        out[i] = mapRowAsU64(rows[i]);
    return count;
}

tresult CatchSlots::addCatchParameters(ParameterContainer& parameters, int32_t slot,
                                       double defaultValue) const
{
    char title[kHiddenTitleCapacity];
    for (int32_t channel = 0; channel < kChannelCount; ++channel)
    {
        formatCatchTitle(slot, channel, title);
        if (registerHiddenParameter(parameters, catchParamId(slot, channel), defaultValue, title) !=
            kResultOk)
            return kInternalError;
    }
    return kResultOk;
}

} // namespace kiv

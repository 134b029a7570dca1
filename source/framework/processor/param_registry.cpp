// Registration rules of the processor's parameter registry.
#include "framework/processor/param_registry.h"

#include "framework/midi_scheme.h"
#include "framework/unit_range.h"

namespace kiv
{

// Entries and values are parallel arrays joined by index, and the order of registration fixes that
// index. Table registration checks each declaration and passes it to the single-parameter path,
// where every refusal comes before the first write. Lookup is a linear scan over the registered
// part only, and the same scan keeps identifiers unique.
bool ParamRegistry::add(Steinberg::Vst::ParamID id, ParamDelivery delivery, double normalizedDefault)
{
    const bool trigger = delivery == ParamDelivery::Trigger;
    if (trigger && !acceptTriggers)
        return false;
    if (!trigger && !acceptParams)
        return false;
    if (delivery == ParamDelivery::SampleReset && !acceptResetParams)
        return false;
    if (entryCount >= kCapacity)
        return false;
    if (isReservedParamId(id))
        return false;
    if (indexOf(id) >= 0)
        return false;
    if (static_cast<uint8_t>(delivery) > static_cast<uint8_t>(ParamDelivery::Trigger))
        return false;
    if (!inUnitRange(normalizedDefault))
        return false;
    // The entry and its starting value fill the slot at entryCount first; lookups stop short of
    // that slot until the count rises.
    entries[entryCount] = ParamEntry{id, delivery, normalizedDefault};
    setValue(entryCount, normalizedDefault);
    ++entryCount;
    return true;
}

bool ParamRegistry::addTable(const ParamSpec* specs, size_t count)
{
    if (specs == nullptr)
        return count == 0;
    for (size_t i = 0; i < count; ++i)
    {
        const ParamSpec& declaration = specs[i];
        if (!isValid(declaration))
            return false;
        // Records accepted earlier stay registered: if the third of five is refused, the first two
        // remain and the last two are not looked at.
        if (!add(declaration.id, declaration.delivery, normalizedDefault(declaration)))
            return false;
    }
    return true;
}

int32_t ParamRegistry::indexOf(Steinberg::Vst::ParamID id) const
{
    for (int32_t i = 0; i < entryCount; ++i)
        if (entries[i].id == id)
            return i;
    return -1;
}

} // namespace kiv

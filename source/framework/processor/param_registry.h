// The processor's own list of product parameters: identifier, delivery class, default and current value.
#pragma once

#include "framework/param_spec.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kiv
{

struct ParamEntry
{
    Steinberg::Vst::ParamID id = 0;
    ParamDelivery delivery = ParamDelivery::Sample;
    double normalizedDefault = 0.0;
};

class ParamRegistry
{
public:
    static constexpr int32_t kCapacity = 64;

    // Refuses, changing nothing: a delivery class not enabled, a full registry, a reserved or known
    // identifier, an unknown class, a default outside 0..1.
    bool add(Steinberg::Vst::ParamID id, ParamDelivery delivery, double normalizedDefault);
    // Walks a declaration table in order and stops at the first invalid or refused record.
    bool addTable(const ParamSpec* specs, size_t count);

    int32_t count() const { return entryCount; }
    const ParamEntry& entry(int32_t index) const { return entries[index]; }
    int32_t indexOf(Steinberg::Vst::ParamID id) const; // -1 when not registered

    // Each value is one 64-bit unit, so the main thread may read it while the audio thread writes.
    double value(int32_t index) const { return values[index].load(std::memory_order_relaxed); }
    void setValue(int32_t index, double v) { values[index].store(v, std::memory_order_relaxed); }

    bool acceptParams = false;      // Sample, Block and SampleReset
    bool acceptResetParams = false; // SampleReset, in addition to acceptParams
    bool acceptTriggers = false;    // Trigger

private:
    int32_t entryCount = 0; // before the entries: every block reads it
    ParamEntry entries[kCapacity];
    std::atomic<double> values[kCapacity] = {};
};

} // namespace kiv

// The block's queued product parameter changes, in sample order.
#pragma once

#include "framework/param_spec.h"

#include <cstdint>

namespace kiv
{

struct ParamChange
{
    int32_t sampleOffset = 0;
    Steinberg::Vst::ParamID id = 0;
    double value = 0.0;
    ParamDelivery delivery = ParamDelivery::Sample;
    uint16_t arrival = 0;
};

class ParamChangeQueue
{
public:
    static constexpr int32_t kCapacity = 512;

    // Appends with the next arrival number; dropped when full.
    bool push(int32_t sampleOffset, Steinberg::Vst::ParamID id, double value, ParamDelivery delivery);
    void clear();
    void sortByOffsetArrival();

    int32_t size() const { return count; }
    bool pending() const { return readPosition < count; }
    const ParamChange& peek() const { return changes[readPosition]; }
    const ParamChange& take() { return changes[readPosition++]; }
    const ParamChange& operator[](int32_t index) const { return changes[index]; }

private:
    ParamChange changes[kCapacity];
    int32_t count = 0;
    int32_t readPosition = 0;
    uint16_t arrivalCounter = 0;
};

} // namespace kiv

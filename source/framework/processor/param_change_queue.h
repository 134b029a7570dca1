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
    bool push(int32_t sampleOffset, Steinberg::Vst::ParamID id, double value, ParamDelivery delivery)
    {
        if (count >= kCapacity)
            return false;
        // Arrival rises with every push, so the queue stays in order while offsets do not fall.
        if (count > 0 && sampleOffset < changes[count - 1].sampleOffset)
            ordered = false;
        changes[count++] = ParamChange{sampleOffset, id, value, delivery, arrivalCounter++};
        return true;
    }
    void clear()
    {
        count = 0;
        readPosition = 0;
        arrivalCounter = 0;
        ordered = true;
    }
    // Orders by (offset, arrival); nothing to do when the changes were pushed in order.
    void sortByOffsetArrival()
    {
        if (!ordered)
            sortOutOfOrder();
    }

    int32_t size() const { return count; }
    bool pending() const { return readPosition < count; }
    const ParamChange& peek() const { return changes[readPosition]; }
    const ParamChange& take() { return changes[readPosition++]; }
    const ParamChange& operator[](int32_t index) const { return changes[index]; }

private:
    void sortOutOfOrder();

    // The counters before the changes, so a block without changes touches one line of the queue.
    int32_t count = 0;
    int32_t readPosition = 0;
    uint16_t arrivalCounter = 0;
    bool ordered = true;
    ParamChange changes[kCapacity];
};

} // namespace kiv

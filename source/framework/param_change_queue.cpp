// Queueing and ordering of the block's product parameter changes.
#include "framework/param_change_queue.h"

#include <algorithm>

namespace kiv
{

// Collects a block's parameter changes in a fixed array, numbering each so that sorting keeps the
// push order among changes at one offset; sorting belongs before reading, as it rearranges entries
// without moving the read position.
bool ParamChangeQueue::push(int32_t sampleOffset, Steinberg::Vst::ParamID id, double value,
                            ParamDelivery delivery)
{
    if (count >= kCapacity)
        return false;
    changes[count++] = ParamChange{sampleOffset, id, value, delivery, arrivalCounter++};
    return true;
}

void ParamChangeQueue::clear()
{
    count = 0;
    // Reset together with the count, or the next block's reading would start partway through.
    readPosition = 0;
    arrivalCounter = 0;
}

void ParamChangeQueue::sortByOffsetArrival()
{
    std::sort(changes, changes + count,
              [](const ParamChange& a, const ParamChange& b)
              {
                  if (a.sampleOffset != b.sampleOffset)
                      return a.sampleOffset < b.sampleOffset;
                  return a.arrival < b.arrival;
              });
}

} // namespace kiv

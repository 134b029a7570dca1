// Ordering of the block's product parameter changes when they were not pushed in order.
#include "framework/processor/param_change_queue.h"

#include <algorithm>

namespace kiv
{

void ParamChangeQueue::sortOutOfOrder()
{
    std::sort(changes, changes + count,
              [](const ParamChange& a, const ParamChange& b)
              {
                  if (a.sampleOffset != b.sampleOffset)
                      return a.sampleOffset < b.sampleOffset;
                  return a.arrival < b.arrival;
              });
    ordered = true;
}

} // namespace kiv

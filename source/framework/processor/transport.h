// The host's transport as the product sees it in one block.
#pragma once

#include <cstdint>

namespace kiv
{

struct Transport
{
    double tempo = 120.0; // beats per minute; always greater than 0
    int32_t timeSigNumerator = 4;
    int32_t timeSigDenominator = 4;
    bool playing = false;
    int64_t projectTimeSamples = 0;
};

} // namespace kiv

// Bytes and blocks handed out by operator new in this benchmark binary, for the memory figures.
#pragma once

#include <cstdint>

namespace kiv::bench
{

struct AllocationTotals
{
    uint64_t bytes = 0;
    uint64_t blocks = 0;
};

// Totals since the program started; take the difference around the code measured.
AllocationTotals allocationTotals();

} // namespace kiv::bench

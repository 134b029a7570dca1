// The four-state hand-over of the controller map from the main thread to the audio thread.
#include "framework/processor/cc_map_exchange.h"

namespace kiv
{

// Owning the Writing state keeps the audio thread off the staged rows, since it only takes from
// Staged. A failed exchange overwrites expected with the state found, hence the new assignment
// before the second try.
bool CcMapExchange::tryInstall(const CcMapRow* rows, size_t count)
{
    State expected = Idle;
    if (!mapState.compare_exchange_strong(expected, Writing, std::memory_order_acquire,
                                          std::memory_order_relaxed))
    {
        expected = Staged; // replace a map the audio thread has not taken yet
        if (!mapState.compare_exchange_strong(expected, Writing, std::memory_order_acquire,
                                              std::memory_order_relaxed))
            return false;
    }
    // Null rows or a count of 0 still stage a map, an empty one, which clears the live rows once
    // taken.
    stagedRowCount = 0;
    for (size_t i = 0; rows != nullptr && i < count && stagedRowCount < kMaxMapRows; ++i)
    {
        const CcMapRow& row = rows[i];
        if (row.channel > 15 || static_cast<uint16_t>(row.source) > kSourcePitchBend)
            continue;
        bool duplicate = false;
        for (int32_t k = 0; k < stagedRowCount && !duplicate; ++k)
            duplicate = staged[k].paramId == row.paramId;
        if (!duplicate)
            staged[stagedRowCount++] = row;
    }
    // The release makes the rows and their count visible to the thread whose acquire sees Staged.
    mapState.store(Staged, std::memory_order_release);
    return true;
}

void CcMapExchange::takeStagedRows()
{
    State expected = Staged;
    // The relaxed load in takeStaged is only a hint. The main thread may have gone back to Writing
    // since, and then the old live map serves this block too.
    if (!mapState.compare_exchange_strong(expected, Taking, std::memory_order_acquire,
                                          std::memory_order_relaxed))
        return;
    for (int32_t i = 0; i < stagedRowCount; ++i)
        live[i] = staged[i];
    liveRowCount = stagedRowCount;
    mapState.store(Idle, std::memory_order_release);
}

// The pointer leads into the live rows, which the next taken map overwrites.
const CcMapRow* CcMapExchange::findLive(ParamID id) const
{
    for (int32_t i = 0; i < liveRowCount; ++i)
        if (live[i].paramId == id)
            return &live[i];
    return nullptr;
}

} // namespace kiv

// The controller map: the live rows the audio thread reads and the staged rows handed over without locks.
// The catch-slot path (the controller's map, this exchange, the map publisher) serves products that switch
// pass-through off. A product that keeps it on sends no map, and the path stays idle.
#pragma once

#include "framework/midi_scheme.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kiv
{

class CcMapExchange
{
public:
    enum State : uint8_t
    {
        Idle = 0,
        Writing = 1,
        Staged = 2,
        Taking = 3,
    };

    // Main thread, one attempt: stages the usable rows (channel 0..15, source 0..129, first of each
    // identifier), replacing a staged map not yet taken. False while the audio thread copies.
    bool tryInstall(const CcMapRow* rows, size_t count);

    // Audio thread: takes a staged map into the live one; never waits. A plain load first, so that a
    // block without a new map pays no locked instruction.
    void takeStaged()
    {
        if (mapState.load(std::memory_order_relaxed) == Staged)
            takeStagedRows();
    }

    // The first live row for the identifier, or null.
    const CcMapRow* findLive(ParamID id) const;
    int32_t liveCount() const { return liveRowCount; }
    const CcMapRow& liveRow(int32_t index) const { return live[index]; }
    State state() const { return mapState.load(std::memory_order_acquire); }

private:
    void takeStagedRows();

    // State and counts before the rows: the audio thread looks at them in every block.
    std::atomic<State> mapState{Idle};
    int32_t liveRowCount = 0;
    int32_t stagedRowCount = 0;
    CcMapRow live[kMaxMapRows] = {};
    CcMapRow staged[kMaxMapRows] = {};
};

} // namespace kiv

// The controller's eight catch slots: which source each one catches, its parameters and its selector.
#pragma once

#include "framework/midi_scheme.h"
#include "public.sdk/source/vst/vstparameters.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

// A slot is assigned once, with its 16 catch parameters, and keeps them for the controller's life; only its
// source changes afterwards.
class CatchSlots
{
public:
    using tresult = Steinberg::tresult;
    static constexpr int32_t kNoSelector = -1;

    bool isAssigned(int32_t slot) const { return inRange(slot) && sources_[slot] != kNoSource; }
    // The slot's source; kNoSource for an unassigned slot or one outside 0..7.
    int32_t source(int32_t slot) const { return inRange(slot) ? sources_[slot] : kNoSource; }
    int32_t selectorId(int32_t slot) const { return inRange(slot) ? selectorIds_[slot] : kNoSelector; }

    // Assigns a free slot to a source 0..129 and registers its catch parameters, which rest where the
    // source rests. kInvalidArgument for a bad or assigned slot or a bad source; kInternalError when the
    // container refuses a parameter (the slot then stays free).
    tresult add(Steinberg::Vst::ParameterContainer& parameters, int32_t slot, int32_t source);
    // Assigns a free slot to a CC number 0..127 with its catch parameters at 0 and a selector parameter
    // (127 steps, automatable) whose value picks the CC number. When the selector is refused the slot keeps
    // its source but has no selector.
    tresult addWithSelector(Steinberg::Vst::ParameterContainer& parameters, int32_t slot, int32_t ccNumber,
                            ParamID selectorId, const char16_t* title, size_t titleLength);

    // Points an assigned slot at another source 0..129; false when nothing changes.
    bool repoint(int32_t slot, int32_t source);
    // The slot whose selector is `id` follows the CC number that `value` picks; true when a source changed.
    bool followSelector(ParamID id, double value);

    // The first slot whose selector parameter is `id`, or -1.
    int32_t slotOfSelector(ParamID id) const;
    // The first slot catching `source`, or -1; unassigned slots never match.
    int32_t slotOfSource(int32_t source) const;

    // The map rows in message order (slots ascending, channels 0..15 within a slot), at most capacity.
    size_t buildRows(CcMapRow* out, size_t capacity) const;
    // The same rows, each as the little-endian 64-bit reading of its eight bytes.
    size_t buildRowNumbers(uint64_t* out, size_t capacity) const;

private:
    static bool inRange(int32_t slot) { return slot >= 0 && slot < kCatchSlotCount; }
    tresult addCatchParameters(Steinberg::Vst::ParameterContainer& parameters, int32_t slot,
                               double defaultValue) const;

    int32_t sources_[kCatchSlotCount] = {kNoSource, kNoSource, kNoSource, kNoSource,
                                         kNoSource, kNoSource, kNoSource, kNoSource};
    int32_t selectorIds_[kCatchSlotCount] = {kNoSelector, kNoSelector, kNoSelector, kNoSelector,
                                             kNoSelector, kNoSelector, kNoSelector, kNoSelector};
};

} // namespace kiv

// kiv::EventHub: the processor's per-block state, MIDI queues, parameter changes and the controller map.
#pragma once

#include "framework/processor/cc_map_exchange.h"
#include "framework/processor/midi_event.h"
#include "framework/processor/midi_event_conversion.h"
#include "framework/processor/midi_output_queue.h"
#include "framework/processor/midi_queue.h"
#include "framework/processor/param_change_queue.h"
#include "framework/processor/param_dispatcher.h"
#include "framework/processor/param_registry.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

class EventHub
{
public:
    static constexpr int32_t kMaxHostEvents = 4096;
    static constexpr int32_t kMaxParamQueues = 4096;
    static constexpr int32_t kPointBudget = 4096;

    EventHub() { readPosition = input.markEnd(); }
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    // Product side, inside processBlock; called once per event, so the common paths are inline.
    // Delivers the due parameter changes first, then hands out the next input event, in place: the pointer
    // holds until the next call. Null when there is nothing more. One compare of keys covers both rare
    // cases: a change due at or before the event's offset, and the end, whose mark no change's key reaches.
    const MidiEvent* next()
    {
        const uint64_t* key = readPosition;
        if (*key >= changeDueKey)
            return nextAfterChanges();
        readPosition = key + 1;
        return &input.eventOf(*key);
    }
    // As next, copying the event out.
    bool nextEvent(MidiEvent& out)
    {
        const MidiEvent* e = next();
        if (e == nullptr)
            return false;
        out = *e;
        return true;
    }
    // False once nextEvent has nothing more to hand out or deliver; most blocks start that way.
    bool hasInput() const { return changes.pending() || *readPosition != MidiQueue::kEndKey; }
    // Checks and limits the event, then admits it to the output queue.
    void pushOutputEvent(const MidiEvent& e)
    {
        if (fitsOutputUnchanged(e, blockSampleCount))
            output.admit(e);
        else
            pushLimitedOutputEvent(e);
    }
    Steinberg::int32 blockSamples() const { return blockSampleCount; }
    // The offset of the change being delivered right now, -1 at all other times.
    Steinberg::int32 currentChangeOffset() const { return deliveringOffset; }

    // Frame side, on the audio thread.
    void setDispatcher(IParamDispatcher* d) { dispatcher = d; }
    // Gathers host events and hidden-parameter points into the input queue, product parameter points
    // into the change queue, sorts both and delivers the block's Block values. Inline: every block runs it.
    void readInputs(Steinberg::Vst::ProcessData& data, const ParamRegistry& registry)
    {
        input.clear();
        output.clear();
        changes.clear();
        deliveringOffset = -1;
        blockSampleCount = data.numSamples > 0 ? data.numSamples : 0;
        if (data.inputEvents != nullptr)
            if (const int32_t n = data.inputEvents->getEventCount(); n > 0)
                readHostEvents(*data.inputEvents, n < kMaxHostEvents ? n : kMaxHostEvents);
        ccMap.takeStaged();
        if (preparedParams < registry.count())
            prepareParamState(registry);
        int32_t q = 0;
        if (data.inputParameterChanges != nullptr)
            if (q = data.inputParameterChanges->getParameterCount(); q > 0)
                readParameterChanges(*data.inputParameterChanges, q < kMaxParamQueues ? q : kMaxParamQueues,
                                     registry);
        input.sort(sortScratch.keys);
        readPosition = input.markEnd() - input.size();
        changeDueKey = MidiQueue::kEndKey;
        if (q > 0)
        {
            changes.sortByOffsetArrival();
            noteNextChange();
            deliverBlockValues(registry);
        }
    }
    // Delivers what the product did not reach, writes the output queue to the host and empties it.
    // Inline, so that a block without output costs a few tests.
    void writeOutputs(Steinberg::Vst::ProcessData& data)
    {
        deliverAllChanges();
        if (data.outputEvents != nullptr && output.size() > 0)
            writeHostEvents(*data.outputEvents);
        output.clear();
    }
    // A block of 0 samples: drops the input events and delivers every change without a position.
    void flushWithoutPosition();
    void clearOutputEvents() { output.clear(); }

    // Main thread: one attempt to stage a controller map.
    bool tryInstallMap(const CcMapRow* rows, size_t count) { return ccMap.tryInstall(rows, count); }

    // Inspection.
    const MidiQueue& inputEvents() const { return input; }
    const MidiOutputQueue& outputEvents() const { return output; }
    const ParamChangeQueue& queuedChanges() const { return changes; }
    const CcMapExchange& controllerMap() const { return ccMap; }

private:
    const MidiEvent* nextAfterChanges();
    // Sorts the output queue and adds each event to the host's list; a failing addEvent is ignored.
    void writeHostEvents(Steinberg::Vst::IEventList& events);
    void pushLimitedOutputEvent(const MidiEvent& e);
    // The first n events of the list, n > 0.
    void readHostEvents(Steinberg::Vst::IEventList& events, int32_t n);
    // The first q queues of the changes, q > 0; the block's Block values start afresh.
    void readParameterChanges(Steinberg::Vst::IParameterChanges& changesIn, int32_t q,
                              const ParamRegistry& registry);
    void readHiddenPoints(Steinberg::Vst::IParamValueQueue& queue, const CcMapRow& row, int32_t& budget);
    void readProductPoints(Steinberg::Vst::IParamValueQueue& queue, int32_t index,
                           const ParamRegistry& registry, int32_t& budget);
    void prepareParamState(const ParamRegistry& registry);
    void deliverBlockValues(const ParamRegistry& registry);
    void deliverChange(const ParamChange& change, int32_t offsetShown);
    void deliverChangesUpTo(int32_t sampleOffset);
    void deliverAllChanges()
    {
        if (changes.pending())
            deliverChangesUpTo(INT32_MAX);
    }
    // The key from which on next has to look at the changes: that of the first event at the next change's
    // offset, or the end mark's.
    void noteNextChange()
    {
        changeDueKey = changes.pending() ? midiOrderKey(changes.peek().sampleOffset, MidiOrigin::Parameter, 0)
                                         : MidiQueue::kEndKey;
    }
    int32_t clampOffset(int32_t offset) const;

    // Scalars and queue counters ahead of the storage, so that a quiet block touches few cache lines.
    const uint64_t* readPosition = nullptr; // the next input event's key, or the input queue's end mark
    uint64_t changeDueKey = MidiQueue::kEndKey;
    int32_t blockSampleCount = 0;
    int32_t deliveringOffset = -1;
    int32_t preparedParams = 0; // registry entries whose trigger memory holds their default
    // The block's last Block point per entry; an offset counts only while the entry's bit is set in
    // blockValueEntries (it reads as -1 otherwise), so that a new block clears one word, not the arrays.
    uint64_t blockValueEntries = 0;
    static_assert(ParamRegistry::kCapacity <= 64, "one bit per registry entry");
    IParamDispatcher* dispatcher = nullptr;
    MidiQueue input;
    CcMapExchange ccMap;
    ParamChangeQueue changes;
    MidiOutputQueue output;
    double blockValues[ParamRegistry::kCapacity] = {};
    int32_t blockOffsets[ParamRegistry::kCapacity] = {};
    double triggerMemory[ParamRegistry::kCapacity] = {};
    MidiOutputSortScratch sortScratch; // shared by both queues' sorts
};

} // namespace kiv

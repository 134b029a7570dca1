// Reading a block's MIDI and parameter input, delivering changes in sample order, writing the output.
#include "framework/processor/event_hub.h"

#include "framework/midi_scheme.h"
#include "framework/processor/midi_event_conversion.h"
#include "framework/unit_range.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace kiv
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Host offsets can be negative or past the block. With 64 samples, -5 becomes 0 and 64 becomes 63.
// The inner max keeps the upper bound at 0 for an empty block, because std::clamp needs its low
// bound not above its high one.
int32_t EventHub::clampOffset(int32_t offset) const
{
    return std::clamp(offset, 0, std::max(0, blockSampleCount - 1));
}

// The rare branch of next(), entered when the next key has reached changeDueKey. It works out
// which of the two cases applies: a change is due, or the input is used up.
const MidiEvent* EventHub::nextAfterChanges()
{
    const uint64_t key = *readPosition;
    if (key == MidiQueue::kEndKey)
    {
        // readPosition stays on the end mark, so further calls come back here and answer null
        // again.
        deliverAllChanges();
        return nullptr;
    }
    const MidiEvent& e = input.eventOf(key);
    // A change at the event's own offset goes out first, so the product handles the event with the
    // new value already in place.
    deliverChangesUpTo(e.sampleOffset);
    // Advanced only after delivery: if the product throws from a callback, this event is still the
    // next one.
    ++readPosition;
    return &e;
}

void EventHub::pushLimitedOutputEvent(const MidiEvent& e)
{
    // The caller's event is const, so the limiting works on a copy. An event that cannot be sent
    // is dropped without notice to the product.
    MidiEvent limited = e;
    if (limitOutputEvent(limited, blockSampleCount))
        output.admit(limited);
}

void EventHub::readHostEvents(IEventList& events, int32_t n)
{
    const int32_t last = std::max(0, blockSampleCount - 1);
    // Converts the i-th event into the slot; false for one to leave out.
    const auto convert = [&](MidiEvent& slot, int32_t i)
    {
        Event e{};
        if (events.getEvent(i, e) != kResultOk || e.type == Event::kLegacyMIDICCOutEvent)
            return false;
        // Channels the host gives as negative arrive here as large values, so this one test
        // refuses both ends of the range.
        if (!convertHostEvent(e, slot) || slot.channel > 15)
            return false;
        // Offsets outside the block would reach the product as positions it cannot have.
        slot.sampleOffset = std::clamp(slot.sampleOffset, 0, last);
        return true;
    };
    // n counts the events before any are left out, so it is an upper bound. When it fits in the
    // free room, no event needs its own admission test.
    if (input.hasFreeRoomFor(n))
    {
        input.appendEach(n, MidiOrigin::Event, convert);
        return;
    }
    // Short of room, each event is admitted on its own, so one that ends a note can still use the
    // places kept for it.
    for (int32_t i = 0; i < n; ++i)
        if (MidiEvent converted; convert(converted, i))
            input.admit(converted, MidiOrigin::Event);
}

void EventHub::prepareParamState(const ParamRegistry& registry)
{
    // preparedParams persists between blocks, so only entries added since the last call are seeded
    // and remembered trigger values are not overwritten. Seeding with the default means that a
    // trigger resting above 0.5 does not fire on its first point.
    for (; preparedParams < registry.count(); ++preparedParams)
        triggerMemory[preparedParams] = registry.entry(preparedParams).normalizedDefault;
}

void EventHub::deliverBlockValues(const ParamRegistry& registry)
{
    // Lowest bit first is registry order.
    for (uint64_t pending = blockValueEntries; pending != 0 && dispatcher != nullptr; pending &= pending - 1)
    {
        // With bits 1 and 3 set, this gives index 1; pending & (pending - 1) then clears that bit
        // and the next turn gives 3.
        const int index = std::countr_zero(pending);
        dispatcher->onBlockParamChange(registry.entry(index).id, blockValues[index]);
    }
}

void EventHub::readParameterChanges(IParameterChanges& changesIn, int32_t q, const ParamRegistry& registry)
{
    blockValueEntries = 0; // every block offset is -1 again
    // One budget for all queues of the block, passed by reference. If the first queue has 3000
    // points and the second 2000, the second is read only up to its 1096th point.
    int32_t budget = kPointBudget;
    for (int32_t qi = 0; qi < q; ++qi)
    {
        IParamValueQueue* queue = changesIn.getParameterData(qi);
        if (queue == nullptr)
            continue;
        const ParamID id = queue->getParameterId();
        if (isThruParamId(id))
        {
            readHiddenPoints(*queue, thruRowFor(id), budget);
            continue;
        }
        // Live map rows are looked up before the registry, so an identifier found in both is read
        // as a controller.
        if (const CcMapRow* row = ccMap.findLive(id))
        {
            const CcMapRow copy = *row;
            readHiddenPoints(*queue, copy, budget);
            continue;
        }
        const int32_t index = registry.indexOf(id);
        if (index >= 0)
            readProductPoints(*queue, index, registry, budget);
    }
}

namespace
{

// Calls fn(offset, value) for each readable point, within the block's shared budget of points.
template <class F> void forEachPoint(IParamValueQueue& queue, int32_t& budget, F&& fn)
{
    const int32_t taken = std::min(std::max<int32_t>(0, queue.getPointCount()), budget);
    // Charged before reading, so points the host fails to deliver use up budget too.
    budget -= taken;
    for (int32_t j = 0; j < taken; ++j)
    {
        int32 offset = 0;
        ParamValue v = 0.0;
        if (queue.getPoint(j, offset, v) == kResultOk)
            fn(offset, v);
    }
}

} // namespace

void EventHub::readHiddenPoints(IParamValueQueue& queue, const CcMapRow& row, int32_t& budget)
{
    const int32_t taken = std::min(std::max<int32_t>(0, queue.getPointCount()), budget);
    budget -= taken;
    const HiddenPointDecoder decoder(row);
    const int32_t last = std::max(0, blockSampleCount - 1);
    // The points are first gathered a chunk at a time, so that the host's call is all the gathering loop
    // does, then decoded without calls in between (nothing kept in registers has to survive one).
    constexpr int32_t kChunk = 64;
    struct RawPoint
    {
        int32 offset;
        ParamValue value;
    };
    RawPoint raw[kChunk];
    // 150 points are handled as 64, 64 and 22. Room is tested anew for each chunk, so a queue may
    // start on the direct path and end on the one that admits singly.
    for (int32_t first = 0; first < taken; first += kChunk)
    {
        const int32_t end = std::min(taken, first + kChunk);
        int32_t n = 0;
        for (int32_t j = first; j < end; ++j)
        {
            raw[n] = RawPoint{0, 0.0};
            // n moves on only after a successful read, so the next point overwrites a failed one
            // and raw stays without gaps.
            n += queue.getPoint(j, raw[n].offset, raw[n].value) == kResultOk ? 1 : 0;
        }
        // Decoded points are controllers, pressure and bends: only all sound off and all notes off may use
        // the places kept for note ends, so points that fit in the free room go straight into their places.
        if (input.hasFreeRoomFor(n))
        {
            input.appendEach(n, MidiOrigin::Parameter,
                             [&](MidiEvent& slot, int32_t k)
                             {
                                 decoder.decodeInto(slot, std::clamp(raw[k].offset, 0, last), raw[k].value);
                                 return true;
                             });
            continue;
        }
        for (int32_t k = 0; k < n; ++k)
        {
            MidiEvent e;
            decoder.decodeInto(e, std::clamp(raw[k].offset, 0, last), raw[k].value);
            input.admit(e, MidiOrigin::Parameter);
        }
    }
}

void EventHub::readProductPoints(IParamValueQueue& queue, int32_t index, const ParamRegistry& registry,
                                 int32_t& budget)
{
    const ParamEntry& entry = registry.entry(index);
    forEachPoint(queue, budget,
                 [&](int32_t rawOffset, double v)
                 {
                     v = clampUnit(v);
                     const int32_t offset = clampOffset(rawOffset);
                     switch (entry.delivery)
                     {
                     case ParamDelivery::Block:
                     {
                         const uint64_t bit = uint64_t{1} << index;
                         // The latest offset wins, and among equal offsets the point read last:
                         // 0.2 at 10, 0.7 at 10, then 0.9 at 5 leaves 0.7. The bit test comes
                         // first because blockOffsets may still hold an earlier block's offset.
                         if ((blockValueEntries & bit) == 0 || offset >= blockOffsets[index])
                         {
                             blockValueEntries |= bit;
                             blockOffsets[index] = offset;
                             blockValues[index] = v;
                         }
                         break;
                     }
                     case ParamDelivery::Trigger:
                     {
                         const double previous = triggerMemory[index];
                         // Updated by every point, not just by rises, and kept across blocks. From
                         // 0.0, the points 0.8, 0.9, 0.5, 0.6 fire at 0.8 and at 0.6.
                         triggerMemory[index] = v;
                         if (previous <= 0.5 && v > 0.5)
                             changes.push(offset, entry.id, v, entry.delivery);
                         break;
                     }
                     default:
                         changes.push(offset, entry.id, v, entry.delivery);
                         break;
                     }
                 });
}

void EventHub::deliverChange(const ParamChange& change, int32_t offsetShown)
{
    if (dispatcher == nullptr)
        return;
    // Back to -1 also when the product throws, so no later call sees a stale position.
    struct OffsetScope
    {
        int32_t& offset;
        ~OffsetScope() { offset = -1; }
    } scope{deliveringOffset};
    // Shown through currentChangeOffset() during the callback. It may differ from
    // change.sampleOffset, which the callback still receives: a flush shows -1.
    deliveringOffset = offsetShown;
    switch (change.delivery)
    {
    case ParamDelivery::Sample:
        dispatcher->onParamChange(change.id, change.value, change.sampleOffset);
        break;
    case ParamDelivery::SampleReset:
        dispatcher->onParamChangeReset(change.id, change.value, change.sampleOffset);
        break;
    case ParamDelivery::Trigger:
        dispatcher->onTrigger(change.id, change.sampleOffset);
        break;
    // Block points are collected in blockValues and never pushed to the change queue, so there is
    // nothing to deliver here.
    case ParamDelivery::Block:
        break;
    }
}

void EventHub::deliverChangesUpTo(int32_t sampleOffset)
{
    while (changes.pending() && changes.peek().sampleOffset <= sampleOffset)
    {
        // take() moves past the change before the callback runs, so a callback that throws does
        // not get the same change twice.
        const ParamChange& change = changes.take();
        deliverChange(change, change.sampleOffset);
    }
    // Without this, changeDueKey would stay at the delivered change and send next() down the slow
    // path for each later event.
    noteNextChange();
}

void EventHub::flushWithoutPosition()
{
    input.clear();
    // readPosition points at the keys of the input queue, so it has to be set again after clear();
    // on the end mark, next() answers null.
    readPosition = input.markEnd();
    while (changes.pending())
        deliverChange(changes.take(), -1);
    changeDueKey = MidiQueue::kEndKey;
}

void EventHub::writeHostEvents(IEventList& events)
{
    // The product may push events out of order, so they are sorted before the host sees them.
    output.sort(sortScratch);
    Event h;
    for (const MidiEvent& e : output)
    {
        fillHostEvent(h, e);
        events.addEvent(h);
    }
}

} // namespace kiv

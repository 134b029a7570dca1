// The host's parameter changes for one block: a value queue per parameter, preallocated.
#pragma once

#include "hosting/host_object.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kiv::host
{

using Steinberg::int32;
using Steinberg::tresult;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

// One parameter's points for a block, kept in the order they were added (the host decides the
// order). The capacity is reserved up front, so adding and clearing never allocate.
class ParamValueQueue : public HostOwned<Steinberg::Vst::IParamValueQueue>
{
public:
    // No initial values, so that reserving a queue's points does not write them all.
    struct Point
    {
        int32 sampleOffset;
        ParamValue value;
    };

    static constexpr int32 kDefaultCapacity = 4096;

    explicit ParamValueQueue(ParamID id = 0, int32 capacity = kDefaultCapacity);

    void setParameterId(ParamID id) { paramId = id; }
    void clear() { used = 0; }
    int32 capacity() const { return maxPoints; }
    std::span<const Point> all() const { return {points.get(), static_cast<size_t>(used)}; }
    // Throws std::out_of_range for a bad index.
    const Point& at(int32 index) const;

    ParamID PLUGIN_API getParameterId() override { return paramId; }
    int32 PLUGIN_API getPointCount() override { return used; }
    // Out of range: kResultFalse, outputs untouched. Inline, as a host's queue is.
    tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override
    {
        if (static_cast<Steinberg::uint32>(index) >= static_cast<Steinberg::uint32>(used))
            return Steinberg::kResultFalse;
        const Point& point = points[static_cast<size_t>(index)];
        sampleOffset = point.sampleOffset;
        value = point.value;
        return Steinberg::kResultOk;
    }
    // Appends; kResultFalse when the queue is full.
    tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) override;
    // addPoint without the call through the interface, for the host's own side.
    tresult append(int32 sampleOffset, ParamValue value)
    {
        if (used >= maxPoints)
            return Steinberg::kResultFalse;
        points[static_cast<size_t>(used++)] = {sampleOffset, value};
        return Steinberg::kResultOk;
    }

private:
    ParamID paramId;
    int32 maxPoints;
    int32 used = 0;
    std::unique_ptr<Point[]> points; // maxPoints of them, so that a point is a plain array slot
};

// All parameter queues of a block. Queues are preallocated; a queue is taken for a parameter the
// first time a point of it is added and given back by clear().
class ParameterChanges : public HostOwned<Steinberg::Vst::IParameterChanges>
{
public:
    static constexpr int32 kDefaultQueues = 128;

    explicit ParameterChanges(int32 maxQueues = kDefaultQueues,
                              int32 pointsPerQueue = ParamValueQueue::kDefaultCapacity);

    // Adds a point to the parameter's queue (taking a queue for it if needed); kResultFalse when the
    // queues or the queue's points are used up.
    // Inline, as a host adds every point of a block this way.
    tresult addPoint(ParamID id, int32 sampleOffset, double value)
    {
        int32 queueIndex = 0;
        ParamValueQueue* queue = queueFor(id, queueIndex);
        if (queue == nullptr)
            return Steinberg::kResultFalse;
        return queue->append(sampleOffset, value);
    }
    // Empties every queue and gives them back; a queue handed out before is not the parameter's after it.
    void clear();
    // The parameter's queue, taken when it has none yet; null when the queues are used up. It stays the
    // parameter's until clear() changes generation(), so a door may keep it for the rest of the block.
    ParamValueQueue* queueOf(ParamID id)
    {
        int32 index = 0;
        return queueFor(id, index);
    }
    uint64_t generation() const { return clears; }

    int32 queueCapacity() const { return static_cast<int32>(queues.size()); }
    // The queue of a parameter, or null when the block has none for it.
    ParamValueQueue* find(ParamID id);
    // Points of one parameter in queue order; empty when it has none.
    std::span<const ParamValueQueue::Point> pointsOf(ParamID id);

    int32 PLUGIN_API getParameterCount() override { return used; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        if (static_cast<Steinberg::uint32>(index) >= static_cast<Steinberg::uint32>(used))
            return nullptr;
        return queues[static_cast<size_t>(index)].get();
    }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;

private:
    // The index of the parameter's queue among the used ones, or -1.
    int32 indexOf(ParamID id) const
    {
        if (lastIndex < used && usedIds[static_cast<size_t>(lastIndex)] == id)
            return lastIndex;
        for (int32 i = 0; i < used; ++i)
            if (usedIds[static_cast<size_t>(i)] == id)
                return i;
        return -1;
    }
    // The parameter's queue, taken when it has none yet; null when the queues are used up.
    ParamValueQueue* queueFor(ParamID id, int32& index)
    {
        if (const int32 i = indexOf(id); i >= 0)
        {
            index = lastIndex = i;
            return queues[static_cast<size_t>(i)].get();
        }
        return takeQueue(id, index);
    }
    ParamValueQueue* takeQueue(ParamID id, int32& index);

    std::vector<std::unique_ptr<ParamValueQueue>> queues;
    // The used queues' identifiers side by side, so a search reads one array without a call per queue.
    std::vector<ParamID> usedIds;
    int32 used = 0;
    int32 lastIndex = 0; // where the last point went: a host adds a parameter's points in a row
    uint64_t clears = 1; // counts clear(); never 0, which a door's empty cache holds
};

} // namespace kiv::host

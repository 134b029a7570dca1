// The host's parameter changes for one block.
#include "hosting/param_changes.h"

#include <stdexcept>

namespace kiv::host
{

// Holds a block's changes in queues allocated at construction, the first used of them belonging to
// parameters. addParameterData goes through queueFor, which finds the parameter's queue or has
// takeQueue claim the next free one. clear takes them all back and moves generation() on, so a
// kept queue pointer must be fetched again.
ParamValueQueue::ParamValueQueue(ParamID id, int32 capacity)
    : paramId(id), maxPoints(capacity < 0 ? 0 : capacity), points(new Point[static_cast<size_t>(maxPoints)])
{
}

const ParamValueQueue::Point& ParamValueQueue::at(int32 index) const
{
    // The limit is used, not maxPoints: slots beyond it hold uninitialised or stale values.
    if (index < 0 || index >= used)
        throw std::out_of_range("ParamValueQueue::at: no such point");
    return points[static_cast<size_t>(index)];
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // The count before the append is the new point's index; a full queue leaves index untouched.
    const int32 at = used;
    const tresult result = append(sampleOffset, value);
    if (result == Steinberg::kResultOk)
        index = at;
    return result;
}

ParameterChanges::ParameterChanges(int32 maxQueues, int32 pointsPerQueue)
{
    queues.reserve(static_cast<size_t>(maxQueues < 0 ? 0 : maxQueues));
    for (int32 i = 0; i < maxQueues; ++i)
        queues.push_back(std::make_unique<ParamValueQueue>(0, pointsPerQueue));
    usedIds.resize(queues.size());
}

void ParameterChanges::clear()
{
    for (int32 i = 0; i < used; ++i)
        queues[static_cast<size_t>(i)]->clear();
    used = 0;
    ++clears;
}

ParamValueQueue* ParameterChanges::find(ParamID id)
{
    const int32 i = indexOf(id);
    return i >= 0 ? queues[static_cast<size_t>(i)].get() : nullptr;
}

std::span<const ParamValueQueue::Point> ParameterChanges::pointsOf(ParamID id)
{
    if (auto* queue = find(id))
        return queue->all();
    return {};
}

ParamValueQueue* ParameterChanges::takeQueue(ParamID id, int32& index)
{
    if (used >= static_cast<int32>(queues.size()))
        return nullptr;
    // With lastIndex set here, indexOf finds this parameter's next point at its first test.
    index = lastIndex = used;
    usedIds[static_cast<size_t>(used)] = id;
    auto* queue = queues[static_cast<size_t>(used++)].get();
    queue->clear();
    // Until this call the queue carries id 0 or that of the parameter it last served.
    queue->setParameterId(id);
    return queue;
}

Steinberg::Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id,
                                                                                int32& index)
{
    return queueFor(id, index);
}

} // namespace kiv::host

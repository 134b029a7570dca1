// Deliberately broken host inputs for robustness tests.
#include "faulty_inputs.h"

#include <algorithm>

namespace kiv::host
{

// Stands in for a host that misreports its data: the queue, the parameter changes and the event
// list keep real entries and answer counts through a FaultPlan, which may claim any number.
// Reading stays within bounds whatever is claimed, because the index is tested against the real
// size before the list of chosen failures is searched. With 2 real entries and a claim of 1000,
// indices 2 to 999 fail and 0 and 1 still read.
bool FaultPlan::fails(int32 index, size_t real) const
{
    return index < 0 || static_cast<size_t>(index) >= real ||
           std::find(failing.begin(), failing.end(), index) != failing.end();
}

FaultyParamValueQueue::FaultyParamValueQueue(Steinberg::Vst::ParamID id, int32 capacity) : paramId(id)
{
    // Reserving up front keeps addRealPoint from allocating until the capacity is exceeded. A
    // negative capacity counts as 0, since the cast would turn it into an enormous size.
    points.reserve(static_cast<size_t>(std::max(capacity, 0)));
}

void FaultyParamValueQueue::addRealPoint(int32 sampleOffset, double value)
{
    points.push_back({sampleOffset, value});
}

void FaultyParamValueQueue::claimPointCount(int32 count)
{
    plan.claimCount(count);
}

void FaultyParamValueQueue::failPoint(int32 index)
{
    plan.fail(index);
}

int32 PLUGIN_API FaultyParamValueQueue::getPointCount()
{
    return plan.countFor(points.size());
}

tresult PLUGIN_API FaultyParamValueQueue::getPoint(int32 index, int32& sampleOffset,
                                                   Steinberg::Vst::ParamValue& value)
{
    // Counted before the check, so failed reads use up a reader's budget too.
    ++pointCalls;
    // On failure both output arguments keep the caller's values.
    if (plan.fails(index, points.size()))
        return Steinberg::kResultFalse;
    sampleOffset = points[static_cast<size_t>(index)].sampleOffset;
    value = points[static_cast<size_t>(index)].value;
    return Steinberg::kResultOk;
}

tresult PLUGIN_API FaultyParamValueQueue::addPoint(int32, Steinberg::Vst::ParamValue, int32&)
{
    return Steinberg::kResultFalse;
}

FaultyParameterChanges::FaultyParameterChanges(int32 capacity)
{
    queues.reserve(static_cast<size_t>(std::max(capacity, 0)));
}

void FaultyParameterChanges::addQueue(Steinberg::Vst::IParamValueQueue* queue)
{
    // Only the pointer is stored, with no reference taken, so the queue must outlive its use
    // through this object.
    queues.push_back(queue);
}

void FaultyParameterChanges::claimParameterCount(int32 count)
{
    plan.claimCount(count);
}

int32 PLUGIN_API FaultyParameterChanges::getParameterCount()
{
    return plan.countFor(queues.size());
}

Steinberg::Vst::IParamValueQueue* PLUGIN_API FaultyParameterChanges::getParameterData(int32 index)
{
    // Tested against the real queues, not the claimed count: claiming 5 with 2 supplied gives null
    // for 2, 3 and 4. A supplied null entry comes back as null as well.
    if (index < 0 || index >= static_cast<int32>(queues.size()))
        return nullptr;
    return queues[static_cast<size_t>(index)];
}

Steinberg::Vst::IParamValueQueue* PLUGIN_API
FaultyParameterChanges::addParameterData(const Steinberg::Vst::ParamID&, int32&)
{
    return nullptr;
}

FaultyEventList::FaultyEventList(int32 capacity) : maxEvents(std::max(capacity, 0))
{
    events.reserve(static_cast<size_t>(maxEvents));
    accepted.reserve(static_cast<size_t>(maxEvents));
}

void FaultyEventList::addRealEvent(const Steinberg::Vst::Event& e)
{
    events.push_back(e);
}

void FaultyEventList::claimEventCount(int32 count)
{
    plan.claimCount(count);
}

void FaultyEventList::failEvent(int32 index)
{
    plan.fail(index);
}

int32 PLUGIN_API FaultyEventList::getEventCount()
{
    return plan.countFor(events.size());
}

tresult PLUGIN_API FaultyEventList::getEvent(int32 index, Steinberg::Vst::Event& e)
{
    if (plan.fails(index, events.size()))
        return Steinberg::kResultFalse;
    e = events[static_cast<size_t>(index)];
    return Steinberg::kResultOk;
}

tresult PLUGIN_API FaultyEventList::addEvent(Steinberg::Vst::Event& e)
{
    // Two limits apply and the lower one wins: with a capacity of 4096 and acceptAdds(3) the
    // fourth event is refused. A negative limit leaves only the capacity, which also keeps
    // accepted within its reserved storage, so adding never reallocates.
    const bool limitReached = acceptLimit >= 0 && static_cast<int32>(accepted.size()) >= acceptLimit;
    if (limitReached || static_cast<int32>(accepted.size()) >= maxEvents)
    {
        ++refused;
        return Steinberg::kResultFalse;
    }
    accepted.push_back(e);
    return Steinberg::kResultOk;
}

} // namespace kiv::host

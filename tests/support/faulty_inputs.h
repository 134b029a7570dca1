// Deliberately broken host inputs for robustness tests: lying counts, failing getters, refusals.
#pragma once

#include "hosting/host_object.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace kiv::host
{

using Steinberg::int32;
using Steinberg::tresult;

// What a faulty list claims to hold and which of its entries fail to read.
class FaultPlan
{
public:
    void claimCount(int32 count)
    {
        claimed = true;
        claimedCount = count;
    }
    void fail(int32 index) { failing.push_back(index); }
    // The count the list answers, given the entries it really has.
    int32 countFor(size_t real) const { return claimed ? claimedCount : static_cast<int32>(real); }
    // Reading fails for a listed index and for every index without a real entry.
    bool fails(int32 index, size_t real) const;

private:
    std::vector<int32> failing;
    bool claimed = false;
    int32 claimedCount = 0;
};

// A value queue whose point count is whatever the test claims (negative, huge) and whose getPoint
// fails for chosen indices and for every index without a real point.
class FaultyParamValueQueue : public HostOwned<Steinberg::Vst::IParamValueQueue>
{
public:
    explicit FaultyParamValueQueue(Steinberg::Vst::ParamID id, int32 capacity = 4096);

    // A real point; the claimed count follows the real one until claimPointCount is called.
    void addRealPoint(int32 sampleOffset, double value);
    void claimPointCount(int32 count);
    void failPoint(int32 index);
    // How often getPoint was asked, to see that a reader stays within its budget.
    int32 getPointCalls() const { return pointCalls; }

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return paramId; }
    int32 PLUGIN_API getPointCount() override;
    tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, Steinberg::Vst::ParamValue& value) override;
    tresult PLUGIN_API addPoint(int32 sampleOffset, Steinberg::Vst::ParamValue value, int32& index) override;

private:
    struct Point
    {
        int32 sampleOffset;
        double value;
    };
    Steinberg::Vst::ParamID paramId;
    std::vector<Point> points;
    FaultPlan plan;
    int32 pointCalls = 0;
};

// Parameter changes over queues the test supplies (null entries allowed, the same parameter twice
// allowed), with a claimable queue count; addParameterData refuses.
class FaultyParameterChanges : public HostOwned<Steinberg::Vst::IParameterChanges>
{
public:
    explicit FaultyParameterChanges(int32 capacity = 4096);

    void addQueue(Steinberg::Vst::IParamValueQueue* queue);
    void claimParameterCount(int32 count);

    int32 PLUGIN_API getParameterCount() override;
    // Null for an index without a supplied queue.
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  int32& index) override;

private:
    std::vector<Steinberg::Vst::IParamValueQueue*> queues;
    FaultPlan plan;
};

// An event list whose count is claimable, whose getEvent fails for chosen indices (and beyond the
// real events), and whose addEvent refuses after a number of accepted events.
class FaultyEventList : public HostOwned<Steinberg::Vst::IEventList>
{
public:
    explicit FaultyEventList(int32 capacity = 4096);

    void addRealEvent(const Steinberg::Vst::Event& e);
    void claimEventCount(int32 count);
    void failEvent(int32 index);
    // addEvent accepts this many events, then answers kResultFalse (negative: accepts all up to capacity).
    void acceptAdds(int32 count) { acceptLimit = count; }
    const std::vector<Steinberg::Vst::Event>& added() const { return accepted; }
    int32 refusedAdds() const { return refused; }

    int32 PLUGIN_API getEventCount() override;
    tresult PLUGIN_API getEvent(int32 index, Steinberg::Vst::Event& e) override;
    tresult PLUGIN_API addEvent(Steinberg::Vst::Event& e) override;

private:
    std::vector<Steinberg::Vst::Event> events;
    std::vector<Steinberg::Vst::Event> accepted;
    FaultPlan plan;
    int32 acceptLimit = -1;
    int32 refused = 0;
    int32 maxEvents;
};

} // namespace kiv::host

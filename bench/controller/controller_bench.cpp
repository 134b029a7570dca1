// Time and memory of the controller's initialize (2084 parameters) and of a host's walk over every parameter
// description, each beside a baseline: the same number of bare SDK parameters put into the SDK's container.
#include "host/allocation_counter.h"
#include "hosting/host_application.h"
#include "product/cc_lissor_controller.h"

#include "pluginterfaces/base/smartpointer.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <benchmark/benchmark.h>

namespace
{

using Steinberg::kResultOk;
using Steinberg::Vst::ParameterInfo;

// Must equal the number of parameters the product's controller registers, because initializeOnce
// reports an error on any other count. The bare controller's loop and the walk's item rate use it
// too, so a product with more or fewer parameters needs this changed with it.
constexpr Steinberg::int32 kProductParameterCount = 2084;

// An SDK controller that registers as many plain parameters as the product, without titles or rules.
class BareController : public Steinberg::Vst::EditControllerEx1
{
public:
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override
    {
        const Steinberg::tresult result = EditControllerEx1::initialize(context);
        if (result != kResultOk)
            return result;
        for (Steinberg::int32 i = 0; i < kProductParameterCount; ++i)
        {
            // Value-initialised, so every field but the id is zero or empty. The ids are unique
            // and consecutive, from 0x20000 to 0x20823 (0x20000 + 2083).
            ParameterInfo info{};
            info.id = static_cast<Steinberg::Vst::ParamID>(0x20000 + i);
            parameters.addParameter(info);
        }
        return kResultOk;
    }
};

// Times initialize alone. A new controller is made for each iteration, and its construction, the
// counter readings, terminate and release all fall in paused stretches.
template <typename Controller> void initializeOnce(benchmark::State& state)
{
    kiv::host::HostApplication host;
    kiv::host::AllocationCounter counter;
    int64_t bytes = 0;
    int64_t blocks = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto controller = Steinberg::owned(new Controller);
        // Reset after the controller is constructed, so the memory of the object itself stays out
        // of the figures.
        counter.reset();
        state.ResumeTiming();

        const Steinberg::tresult result =
            controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host));

        state.PauseTiming();
        // Read before terminate and the release, so the totals cover only what initialize
        // allocated.
        bytes += counter.bytes();
        blocks += counter.count();
        if (result != kResultOk || controller->getParameterCount() != kProductParameterCount)
            state.SkipWithError("initialize did not register the parameters");
        controller->terminate();
        // Drops the reference while timing is still paused; otherwise the destructor's work would
        // count as initialize time.
        controller = nullptr;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / n);
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(blocks) / n);
    state.counters["parameters"] = kProductParameterCount;
}

// One controller serves all iterations and is initialised before the loop, so only the walk over
// the descriptions is timed.
template <typename Controller> void walkParameterInfo(benchmark::State& state)
{
    kiv::host::HostApplication host;
    auto controller = Steinberg::owned(new Controller);
    if (controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)) != kResultOk)
        state.SkipWithError("initialize failed");
    // The walk goes through the interface, as a host's calls do, and not through the concrete
    // class.
    Steinberg::Vst::IEditController* edit = controller;
    kiv::host::AllocationCounter counter;
    for (auto _ : state)
    {
        const Steinberg::int32 count = edit->getParameterCount();
        for (Steinberg::int32 i = 0; i < count; ++i)
        {
            ParameterInfo info;
            edit->getParameterInfo(i, info);
            // Keeps the compiler from dropping the filled description as unused.
            benchmark::DoNotOptimize(info);
        }
    }
    // The counter runs over the whole loop, so dividing by the iterations gives the bytes of one
    // walk.
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(counter.bytes()) / static_cast<double>(state.iterations()));
    // One item is one description: 1000 walks count as 2,084,000 items, and the report shows
    // descriptions per second.
    state.SetItemsProcessed(state.iterations() * kProductParameterCount);
    controller->terminate();
}

void BM_ControllerInitialize(benchmark::State& state)
{
    initializeOnce<qeb::cc_lissor::CcLissorController>(state);
}
// Runs the same template as the product's case, so the difference between the two is what the
// product adds to the SDK's container.
void BM_ControllerInitialize_SdkBaseline(benchmark::State& state)
{
    initializeOnce<BareController>(state);
}
void BM_ControllerParameterInfoWalk(benchmark::State& state)
{
    walkParameterInfo<qeb::cc_lissor::CcLissorController>(state);
}
void BM_ControllerParameterInfoWalk_SdkBaseline(benchmark::State& state)
{
    walkParameterInfo<BareController>(state);
}

BENCHMARK(BM_ControllerInitialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControllerInitialize_SdkBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControllerParameterInfoWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControllerParameterInfoWalk_SdkBaseline)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

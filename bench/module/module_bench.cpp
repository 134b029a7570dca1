// Loading the built bundle as a host does: dlopen and ModuleEntry up to both classes initialised and
// connected.
#include "host/plugin_instance.h"
#include "host/plugin_module.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

// What a host does before it can show the plug-in: load, read the factory, create, initialise, connect and
// hand the processor's state to the controller. Nothing is activated.
struct Loaded
{
    Loaded()
    {
        module.emplace(KIV_MODULE_PATH);
        if (!module->ok())
            return;
        kiv::host::InstanceSetup setup;
        setup.activate = false;
        instance.emplace(module->factory(), setup);
    }
    bool ok() const { return module && module->ok() && instance && instance->ok(); }
    // Torn down in host order: the instance, then the module (ModuleExit, dlclose).
    ~Loaded()
    {
        instance.reset();
        module.reset();
    }
    std::optional<kiv::host::PluginModule> module;
    std::optional<kiv::host::PluginInstance> instance;
};

int64_t loadOnceNanoseconds()
{
    const auto start = Clock::now();
    Loaded loaded;
    const auto end = Clock::now();
    return loaded.ok() ? std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count() : -1;
}

// This program, run as a probe.
std::string probeCommand()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    char command[4200];
    std::snprintf(command, sizeof command, "'%s' --first-load-probe", path);
    return command;
}

// A first load in a fresh process (the module stays resident once loaded): this program run again as a probe.
void BM_FirstLoadToConnected(benchmark::State& state)
{
    for (auto _ : state)
    {
        FILE* probe = popen(probeCommand().c_str(), "r");
        long long ns = -1;
        if (!probe || std::fscanf(probe, "%lld", &ns) != 1 || ns < 0)
        {
            if (probe)
                pclose(probe);
            state.SkipWithError("the probe failed");
            return;
        }
        pclose(probe);
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
    }
}
BENCHMARK(BM_FirstLoadToConnected)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A load while the library is still resident, as in a host that scans and then loads: the module entry starts
// the toolkit again, the classes are made anew.
void BM_ReloadToConnected(benchmark::State& state)
{
    {
        Loaded first; // makes the library resident
        if (!first.ok())
        {
            state.SkipWithError("the module does not load");
            return;
        }
    }
    for (auto _ : state)
    {
        const auto start = Clock::now();
        auto loaded = std::make_unique<Loaded>();
        const auto end = Clock::now();
        benchmark::DoNotOptimize(loaded.get());
        loaded.reset();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_ReloadToConnected)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline: the module entry alone (dlopen of the resident library, ModuleEntry with the toolkit's start,
// GetPluginFactory), without classes.
void BM_ReloadModuleEntryOnly(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto start = Clock::now();
        auto module = std::make_unique<kiv::host::PluginModule>(KIV_MODULE_PATH);
        const auto end = Clock::now();
        if (!module->ok())
        {
            state.SkipWithError("the module does not load");
            return;
        }
        module.reset();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_ReloadModuleEntryOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--first-load-probe") == 0)
    {
        std::printf("%lld\n", static_cast<long long>(loadOnceNanoseconds()));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

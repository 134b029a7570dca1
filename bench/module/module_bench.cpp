// Loading the built bundle as a host does: dlopen and ModuleEntry up to both classes initialised and
// connected.
#include "fresh_process_probe.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <dlfcn.h>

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

// What a GUI host has done before it loads a plug-in: the drawing libraries loaded, fontconfig's
// configuration read and pango's default font map made. Looked up at run time, so the fresh-process case
// stays fresh.
bool becomeGuiHost()
{
    const char* libraries[] = {"libfontconfig.so.1",   "libcairo.so.2",          "libpango-1.0.so.0",
                               "libpangoft2-1.0.so.0", "libpangocairo-1.0.so.0", "libxcb.so.1",
                               "libxcb-keysyms.so.1"};
    void* pangoCairo = nullptr;
    void* fontconfig = nullptr;
    for (const char* name : libraries)
    {
        void* handle = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
        if (!handle)
            return false;
        if (std::strcmp(name, "libfontconfig.so.1") == 0)
            fontconfig = handle;
        if (std::strcmp(name, "libpangocairo-1.0.so.0") == 0)
            pangoCairo = handle;
    }
    using Init = int (*)();
    using DefaultFontMap = void* (*)();
    auto init = reinterpret_cast<Init>(dlsym(fontconfig, "FcInit"));
    auto defaultMap = reinterpret_cast<DefaultFontMap>(dlsym(pangoCairo, "pango_cairo_font_map_get_default"));
    return init && defaultMap && init() && defaultMap();
}

constexpr const char* kFreshProbe = "--first-load-probe";
constexpr const char* kGuiHostProbe = "--first-load-in-gui-host-probe";

// In a fresh process that has loaded nothing of the drawing libraries.
void BM_FirstLoadToConnected(benchmark::State& state)
{
    kiv::bench::measureInFreshProcess(state, kFreshProbe);
}
BENCHMARK(BM_FirstLoadToConnected)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// In a process that already draws with cairo and pango, as most GUI hosts do.
void BM_FirstLoadToConnectedInGuiHost(benchmark::State& state)
{
    kiv::bench::measureInFreshProcess(state, kGuiHostProbe);
}
BENCHMARK(BM_FirstLoadToConnectedInGuiHost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
    if (argc == 2 && std::strcmp(argv[1], kFreshProbe) == 0)
    {
        std::printf("%lld\n", static_cast<long long>(loadOnceNanoseconds()));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], kGuiHostProbe) == 0)
    {
        std::printf("%lld\n", static_cast<long long>(becomeGuiHost() ? loadOnceNanoseconds() : -1));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

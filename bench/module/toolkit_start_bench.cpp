// The toolkit's start with the bundle's fonts and the first text drawn after it, in a fresh process and again
// after a stop, as the module's entry and the editor's first drawing see them.
#include "framework/gui/vector_view_base.h"
#include "fresh_process_probe.h"
#include "vstgui/lib/platform/linux/cairo/text_layout.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace
{

using Clock = std::chrono::steady_clock;
using kiv::gui::VectorViewBase;

void start()
{
    VectorViewBase::initialiseToolkitWithResources(nullptr, KIV_BUNDLE_RESOURCES);
}

double firstText()
{
    return VSTGUI::Cairo::measureStringWidth(*VectorViewBase::uiFont(11), "Target CC");
}

int64_t since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

// One measurement in this process, as a probe: the start alone, or the start and the first text.
int64_t probe(bool withText)
{
    const auto begin = Clock::now();
    start();
    if (withText)
        benchmark::DoNotOptimize(firstText());
    const int64_t ns = since(begin);
    return VectorViewBase::uiFontName() == "Roboto" ? ns : -1;
}

constexpr const char* kStartProbe = "--start-probe";
constexpr const char* kStartAndTextProbe = "--start-and-text-probe";

// The baseline: the start as the module's first entry makes it, in a fresh process.
void BM_FreshStart(benchmark::State& state)
{
    kiv::bench::measureInFreshProcess(state, kStartProbe);
}
BENCHMARK(BM_FreshStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The start and the first text drawn (the editor's first drawing makes the font map).
void BM_FreshStartAndFirstText(benchmark::State& state)
{
    kiv::bench::measureInFreshProcess(state, kStartAndTextProbe);
}
BENCHMARK(BM_FreshStartAndFirstText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A stop and a new start with the first text, as a module unloaded and loaded again in one process.
void BM_RestartAndFirstText(benchmark::State& state)
{
    start();
    benchmark::DoNotOptimize(firstText());
    for (auto _ : state)
    {
        VectorViewBase::shutdownToolkit();
        start();
        benchmark::DoNotOptimize(firstText());
    }
    VectorViewBase::shutdownToolkit();
}
BENCHMARK(BM_RestartAndFirstText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 &&
        (std::strcmp(argv[1], kStartProbe) == 0 || std::strcmp(argv[1], kStartAndTextProbe) == 0))
    {
        std::printf("%lld\n", static_cast<long long>(probe(std::strcmp(argv[1], kStartAndTextProbe) == 0)));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

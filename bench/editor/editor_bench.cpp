// The editor's costs on the host's UI thread: open and close, the 33 ms poll, a full redraw; each beside
// the bare VSTGUI or controller work it is built on.
#include "editor_host.h"
#include "framework/gui/control_binding.h"
#include "framework/gui/theme.h"
#include "hosting/host_application.h"
#include "hosting/run_loop.h"
#include "pluginterfaces/base/smartpointer.h"
#include "product/cc_lissor_controller.h"
#include "product/cc_lissor_params.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace qeb::cc_lissor;

// An initialised controller, a host frame with a run loop, and windows that open offscreen.
struct Host
{
    Host() { controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&context)); }
    ~Host() { controller->terminate(); }

    Steinberg::IPtr<Steinberg::IPlugView> open()
    {
        auto view = Steinberg::owned(controller->createView("editor"));
        view->setFrame(&plugFrame);
        view->attached(&parent, Steinberg::kPlatformTypeX11EmbedWindowID);
        return view;
    }
    static CcLissorEditor& editor(Steinberg::IPlugView* view) { return *static_cast<CcLissorEditor*>(view); }

    kiv::editor_host::OffscreenWindows windows;
    kiv::host::HostApplication context;
    Steinberg::IPtr<CcLissorController> controller = Steinberg::owned(new CcLissorController);
    kiv::x11host::RunLoop runLoop;
    kiv::editor_host::PlugFrame plugFrame{&runLoop};
    int parent = 0;
};

void BM_OpenAndCloseEditor(benchmark::State& state)
{
    Host host;
    for (auto _ : state)
    {
        auto view = host.open();
        benchmark::DoNotOptimize(Host::editor(view).getFrame());
        view->removed();
        view->setFrame(nullptr);
    }
}
BENCHMARK(BM_OpenAndCloseEditor);

// Baseline: an empty frame of the same size opened offscreen and closed.
void BM_OpenAndCloseBareFrame(benchmark::State& state)
{
    Host host;
    for (auto _ : state)
    {
        auto* frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 540, 194), nullptr);
        frame->open(nullptr, VSTGUI::PlatformType::kOffscreen);
        benchmark::DoNotOptimize(frame);
        frame->close();
    }
}
BENCHMARK(BM_OpenAndCloseBareFrame);

// One tick of the poll with nothing changed, the steady state while the editor is open.
void BM_PollTickUnchanged(benchmark::State& state)
{
    Host host;
    auto view = host.open();
    const auto& controls = Host::editor(view).getControls();
    for (auto _ : state)
        kiv::gui::syncControls(controls, *host.controller);
    view->removed();
    view->setFrame(nullptr);
}
BENCHMARK(BM_PollTickUnchanged);

// One tick that finds a parameter changed by automation and moves its control.
void BM_PollTickOneChange(benchmark::State& state)
{
    Host host;
    auto view = host.open();
    const auto& controls = Host::editor(view).getControls();
    double value = 0.0;
    for (auto _ : state)
    {
        value = value == 0.0 ? 1.0 : 0.0;
        host.controller->setParamNormalized(kInstantWindowId, value);
        kiv::gui::syncControls(controls, *host.controller);
    }
    view->removed();
    view->setFrame(nullptr);
}
BENCHMARK(BM_PollTickOneChange);

// Baseline: the controller reads the poll needs, four parameter values.
void BM_FourParameterReads(benchmark::State& state)
{
    Host host;
    for (auto _ : state)
        for (size_t i = 0; i < kParamCount; ++i)
            benchmark::DoNotOptimize(host.controller->getParamNormalized(kParamTable[i].id));
}
BENCHMARK(BM_FourParameterReads);

// A full redraw of the editor at a UI scale (100 or 200 %).
void BM_DrawEditor(benchmark::State& state)
{
    Host host;
    host.controller->setUiScale(static_cast<double>(state.range(0)) / 100.0);
    auto view = host.open();
    VSTGUI::CFrame* frame = Host::editor(view).getFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(VSTGUI::renderFrame(*frame));
    view->removed();
    view->setFrame(nullptr);
}
BENCHMARK(BM_DrawEditor)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Baseline: the same frame size with only its background.
void BM_DrawBareFrame(benchmark::State& state)
{
    Host host;
    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    auto* frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 540, 194), nullptr);
    frame->setBackgroundColor(kiv::gui::theme::frameBackground);
    frame->setZoom(zoom);
    for (auto _ : state)
        benchmark::DoNotOptimize(VSTGUI::renderFrame(*frame));
    frame->close();
}
BENCHMARK(BM_DrawBareFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

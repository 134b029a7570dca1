// The editor's costs on the host's UI thread: open and close, the 33 ms poll, a full redraw and the repaint
// of one knob moved by automation; each beside the bare VSTGUI or controller work it is built on.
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
#include "vstgui/lib/platform/linux/cairo/coverage_cache.h"
#include "vstgui/lib/platform/linux/cairo/layout_cache.h"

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

// The editor opened at a UI scale (a percentage), and closed at the end of the scope.
struct OpenEditor
{
    OpenEditor(Host& host, int64_t percent)
    {
        host.controller->setUiScale(static_cast<double>(percent) / 100.0);
        view = host.open();
    }
    ~OpenEditor()
    {
        view->removed();
        view->setFrame(nullptr);
    }
    CcLissorEditor& editor() { return Host::editor(view); }
    VSTGUI::CFrame* frame() { return editor().getFrame(); }

    Steinberg::IPtr<Steinberg::IPlugView> view;
};

// The first paint, with nothing kept from earlier paints: no text layouts, no shapes' coverage.
void BM_DrawEditorFirstPaint(benchmark::State& state)
{
    Host host;
    OpenEditor open(host, state.range(0));
    for (auto _ : state)
    {
        VSTGUI::Cairo::CoverageCache::release();
        VSTGUI::Cairo::LayoutCache::release();
        benchmark::DoNotOptimize(VSTGUI::renderFrame(*open.frame()));
    }
}
BENCHMARK(BM_DrawEditorFirstPaint)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// A full redraw of the editor at a UI scale (100 or 200 %), as the system's paints repeat it.
void BM_DrawEditor(benchmark::State& state)
{
    Host host;
    OpenEditor open(host, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(VSTGUI::renderFrame(*open.frame()));
}
BENCHMARK(BM_DrawEditor)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// What automation of one knob costs on screen: the poll moves it, and the next paint draws only its
// rectangle; beside the full redraw above. The knob goes back and forth between two of its steps; a stepped
// knob has few (Ramp 16), and each step's arc is kept from its second paint on.
void BM_RepaintOneKnob(benchmark::State& state)
{
    Host host;
    OpenEditor open(host, state.range(0));
    auto* platform = dynamic_cast<VSTGUI::OffscreenPlatformFrame*>(open.frame()->getPlatformFrame());
    if (platform == nullptr)
    {
        state.SkipWithError("the frame is not offscreen");
        return;
    }
    platform->updateNow();
    double value = 0.25;
    for (auto _ : state)
    {
        value = value == 0.25 ? 0.75 : 0.25;
        host.controller->setParamNormalized(kRampId, value);
        kiv::gui::syncControls(open.editor().getControls(), *host.controller);
        platform->updateNow();
    }
}
BENCHMARK(BM_RepaintOneKnob)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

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

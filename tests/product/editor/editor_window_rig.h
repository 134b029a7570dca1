// A host for CC Lissor's editor in a real window of the system: an initialised controller with its component
// handler, the host's loop and IPlugFrame, a parent window and synthetic input.
#pragma once

#include "editor_rig.h"
#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "window_host/window_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace qeb::cc_lissor::test
{

class EditorWindowRig : public ControllerRig
{
protected:
    // The window is drawn through the system, the offscreen picture in memory: antialiased edges and glyphs
    // may differ by a few steps of a channel.
    static constexpr int kTolerance = 16;

    void SetUp() override
    {
        if (!kiv::windowhost::displayAvailable())
            GTEST_SKIP() << "no display";
        kiv::gui::VectorViewBase::initialiseToolkit(nullptr);
        parent = std::make_unique<kiv::windowhost::HostWindow>(1100, 400);
        ASSERT_TRUE(parent->valid());
        input = std::make_unique<kiv::windowhost::Input>(*parent);
        ASSERT_TRUE(input->available()) << "no synthetic input";
        ControllerRig::SetUp();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            ControllerRig::TearDown();
    }

    // The editor made, given the host's frame and attached to the parent window; false when any step fails.
    bool open(double uiScale = 1.0)
    {
        controller->setUiScale(uiScale);
        view = Steinberg::owned(controller->createView("editor"));
        if (!view || view->setFrame(&plugFrame) != Steinberg::kResultTrue ||
            view->attached(parent->handle(), kiv::windowhost::platformType()) != Steinberg::kResultOk)
            return false;
        window = kiv::windowhost::frameWindow(*frame());
        return window != 0;
    }
    VSTGUI::CFrame* frame() { return static_cast<CcLissorEditor*>(view.get())->getFrame(); }
    CcLissorEditor& editor() { return *static_cast<CcLissorEditor*>(view.get()); }
    int16_t px(double base) { return static_cast<int16_t>(base * frame()->getZoom()); }
    int64_t mismatches()
    {
        const VSTGUI::OffscreenImage expected = VSTGUI::renderFrame(*frame());
        const auto difference = VSTGUI::compareImages(parent->capture(window), expected, kTolerance);
        return difference.sameSize ? difference.mismatchedPixels : -1;
    }
    bool waitUntilDrawn()
    {
        return runLoop.runUntil([&] { return mismatches() == 0; }, std::chrono::milliseconds(5000));
    }
    // Drags the ramp knob 28 base units up from its centre: five of its fifteen steps.
    void dragRampKnobUp()
    {
        input->moveTo(window, px(166), px(96));
        input->pressButton();
        input->moveTo(window, px(166), px(82));
        input->moveTo(window, px(166), px(68));
        input->releaseButton();
    }

    kiv::windowhost::HostLoop runLoop;
    kiv::editor_host::PlugFrame plugFrame{runLoop.plugFrameExtension()};
    std::unique_ptr<kiv::windowhost::HostWindow> parent;
    std::unique_ptr<kiv::windowhost::Input> input;
    kiv::windowhost::WindowId window = 0;
};

} // namespace qeb::cc_lissor::test

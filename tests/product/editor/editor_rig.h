// Hosts for CC Lissor's editor: an initialised controller with its component handler, and (EditorRig) an
// IPlugFrame with a run loop, with the system's windows opening offscreen.
#pragma once

#include "editor_test_support.h"
#include "hosting/component_handler.h"
#include "hosting/host_application.h"
#include "product/cc_lissor_controller.h"
#include "window_host/window_host.h"

#include "pluginterfaces/base/smartpointer.h"

#include <gtest/gtest.h>

namespace qeb::cc_lissor::test
{

// The controller's side: initialised with its component handler; the view, when a test made one, is removed
// and released at the end.
class ControllerRig : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)),
                  Steinberg::kResultOk);
        controller->setComponentHandler(&handler);
    }
    void TearDown() override
    {
        if (view)
        {
            view->removed();
            view->setFrame(nullptr);
        }
        view = nullptr;
        controller->terminate();
    }

    kiv::host::HostApplication host;
    kiv::host::RecordingComponentHandler handler;
    Steinberg::IPtr<CcLissorController> controller = Steinberg::owned(new CcLissorController);
    Steinberg::IPtr<Steinberg::IPlugView> view;
};

class EditorRig : public ControllerRig
{
protected:
    // The editor as a host gets it, with the host's IPlugFrame set.
    Steinberg::IPlugView* create(bool withFrame = true)
    {
        view = Steinberg::owned(controller->createView("editor"));
        if (view && withFrame)
            view->setFrame(&plugFrame);
        return view;
    }
    bool attach() { return view->attached(&parent, kiv::windowhost::platformType()) == Steinberg::kResultOk; }
    CcLissorEditor& editor() { return *static_cast<CcLissorEditor*>(view.get()); }
    VSTGUI::CFrame* frame() { return editor().getFrame(); }

    kiv::editor_host::OffscreenWindows windows;
    kiv::windowhost::HostLoop loop;
    kiv::editor_host::PlugFrame plugFrame{loop.plugFrameExtension()};
    // Stands for the host's window; offscreen frames do not look at it.
    int parent = 0;
};

} // namespace qeb::cc_lissor::test

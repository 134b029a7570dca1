// CC Lissor's editor as pictures, made as a host makes the editor and drawn through the offscreen platform.
#include "editor_snapshot_scenes.h"

#include "editor_host.h"
#include "hosting/host_application.h"
#include "pluginterfaces/base/smartpointer.h"
#include "product/cc_lissor_controller.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "window_host/window_host.h"

#include <string>

namespace kiv::editor_snapshot
{

namespace
{

using VSTGUI::OffscreenImage;

// The menu button's centre in base units.
constexpr double kMenuButtonX = 519;
constexpr double kMenuButtonY = 15;

// Builds a controller, attaches its view to an offscreen window, clicks the menu open if asked,
// and copies the picture and its text areas out while the view is still attached. When the view
// cannot be created or attached, the snapshot keeps its 1 by 1 image and empty texts.
gui::snapshots::Snapshot renderEditor(const std::string& name, double scale, bool withMenu)
{
    host::HostApplication hostContext;
    auto controller = Steinberg::owned(new qeb::cc_lissor::CcLissorController);
    controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&hostContext));
    controller->setUiScale(scale);

    windowhost::HostLoop loop;
    editor_host::PlugFrame plugFrame(loop.plugFrameExtension());
    editor_host::OffscreenWindows windows;
    gui::snapshots::Snapshot snapshot{name, OffscreenImage(1, 1), scale, {}};
    {
        // The inner scope drops this reference to the view before the controller is terminated,
        // while the loop, plug frame and windows still exist.
        auto view = Steinberg::owned(controller->createView(Steinberg::Vst::ViewType::kEditor));
        int parent = 0;
        if (view && view->setFrame(&plugFrame) == Steinberg::kResultTrue &&
            view->attached(&parent, windowhost::platformType()) == Steinberg::kResultOk)
        {
            VSTGUI::CFrame* frame = static_cast<qeb::cc_lissor::CcLissorEditor*>(view.get())->getFrame();
            // The click precedes both captures, so the image and the texts describe the same open
            // menu.
            if (withMenu)
                editor_host::FrameInput(frame).click(kMenuButtonX, kMenuButtonY);
            snapshot.image = VSTGUI::renderFrame(*frame);
            snapshot.texts = VSTGUI::collectTextAreas(*frame);
            view->removed();
        }
        // Also reached when attaching failed, since setFrame may already have handed the view a
        // pointer to the local plugFrame.
        if (view)
            view->setFrame(nullptr);
    }
    controller->terminate();
    return snapshot;
}

} // namespace

std::vector<gui::snapshots::Snapshot> renderEditorSnapshots()
{
    std::vector<gui::snapshots::Snapshot> result;
    // The name carries the truncated percentage: 1.5 * 100 gives "editor_150".
    for (double scale : {1.0, 1.5, 2.0})
        result.push_back(
            renderEditor("editor_" + std::to_string(static_cast<int>(scale * 100)), scale, false));
    result.push_back(renderEditor("editor_menu_100", 1.0, true));
    result.push_back(renderEditor("editor_menu_200", 2.0, true));
    return result;
}

} // namespace kiv::editor_snapshot

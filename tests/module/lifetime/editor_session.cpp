// An editor opened, drawn and closed on the calling thread, through the controller's createView and
// IPlugView, in a host window and loop of this thread.
#include "editor_session.h"

#include "editor_host.h"
#include "hosting/plugin_instance.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <memory>

namespace kiv::test
{

namespace
{
// The frame's background colour where no control draws, and the title's bright pixels: the editor drew.
bool showsTheEditor(const VSTGUI::OffscreenImage& picture)
{
    // Also keeps the reads below inside the picture. A picture that is too small counts as not
    // drawn yet, and the caller's loop tries again.
    if (picture.getWidth() < 540 || picture.getHeight() < 194)
        return false;
    const VSTGUI::CColor pixel = picture.getPixel(4, 34);
    int bright = 0;
    // The area is 108 by 22 pixels, 2376 in all. Plain background has red 30 and adds nothing, so
    // more than 50 bright pixels need the title and not just a filled frame.
    for (int32_t y = 4; y < 26; ++y)
        for (int32_t x = 12; x < 120; ++x)
            bright += picture.getPixel(x, y).red > 200 ? 1 : 0;
    return pixel.red == 30 && pixel.green == 32 && pixel.blue == 36 && bright > 50;
}
} // namespace

std::string runEditorSession(Steinberg::IPluginFactory* factory, int16_t x, int16_t y,
                             const std::function<void(windowhost::WindowId)>& whileOpen,
                             const std::function<void()>& beforeView)
{
    // The order of the declarations matters for the early returns: the view goes first, then the
    // window, the frame and the loop, and the instance last.
    auto instance = std::make_unique<host::PluginInstance>(factory);
    if (!instance->ok())
        return "no instance: " + instance->error();
    windowhost::HostLoop loop;
    editor_host::PlugFrame plugFrame(loop.plugFrameExtension());
    windowhost::HostWindow parent(600, 220, x, y);
    if (!parent.valid())
        return "no host window";
    if (beforeView)
        beforeView();
    auto view = Steinberg::owned(instance->controller()->createView(Steinberg::Vst::ViewType::kEditor));
    if (!view)
        return "no view";
    // The frame is set first, so the view already has it while attaching.
    if (view->setFrame(&plugFrame) != Steinberg::kResultTrue ||
        view->attached(parent.handle(), windowhost::platformType()) != Steinberg::kResultOk)
        return "the view did not attach";
    parent.sync();
    const auto children = parent.children();
    if (children.size() != 1)
        return "no editor window in the host's";
    const windowhost::WindowId window = children.front();
    std::string failure;
    // A timeout is only noted, so that the editor is still closed in the regular way below.
    if (!loop.runUntil([&] { return showsTheEditor(parent.capture(window)); }, std::chrono::seconds(20)))
        failure = "the editor did not draw";
    if (whileOpen)
        whileOpen(window);
    if (view->removed() != Steinberg::kResultOk)
        failure += " removed failed";
    // plugFrame lives on this stack, so the view must forget it before the function ends.
    view->setFrame(nullptr);
    view = nullptr;
    parent.sync();
    if (parent.windowExists(window))
        failure += " the editor's window stayed";
    // The instance outlives its view but goes while the host's loop and window still exist.
    instance = nullptr;
    return failure;
}

} // namespace kiv::test

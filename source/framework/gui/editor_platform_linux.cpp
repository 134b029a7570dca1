// The window the editor opens in on Linux: an X11 child window fed by the host's run loop.
#include "framework/gui/editor_platform.h"

#include "pluginterfaces/base/funknown.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/linux/x11/x11_frame_config.h"

namespace kiv::gui
{

const char* const kEditorPlatformType = Steinberg::kPlatformTypeX11EmbedWindowID;

bool hostCanRunEditor(Steinberg::IPlugFrame* plugFrame)
{
    return plugFrame != nullptr && Steinberg::FUnknownPtr<Steinberg::Linux::IRunLoop>(plugFrame);
}

double systemContentScale(void* /*parent*/)
{
    return 1.0;
}

bool openEditorFrame(VSTGUI::CFrame& frame, void* parent, Steinberg::IPlugFrame* plugFrame)
{
    if (plugFrame == nullptr)
        return false;
    Steinberg::FUnknownPtr<Steinberg::Linux::IRunLoop> runLoop(plugFrame);
    if (!runLoop)
        return false;
    VSTGUI::X11::FrameConfig config(runLoop);
    return frame.open(parent, VSTGUI::PlatformType::kX11EmbedWindowID, &config);
}

} // namespace kiv::gui

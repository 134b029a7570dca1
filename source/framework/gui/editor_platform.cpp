// The window the editor opens in: an X11 child window fed by the host's run loop on Linux, a HWND on Windows.
#include "framework/gui/editor_platform.h"

#include "pluginterfaces/base/funknown.h"
#include "vstgui/lib/cframe.h"

#if defined(__linux__)
#include "vstgui/x11/x11_frame_config.h"
#endif

#include <cstring>

namespace kiv::gui
{

#ifdef _WIN32
const char* const kEditorPlatformType = Steinberg::kPlatformTypeHWND;
#else
const char* const kEditorPlatformType = Steinberg::kPlatformTypeX11EmbedWindowID;
#endif

bool isEditorPlatformType(Steinberg::FIDString type)
{
    return type != nullptr && std::strcmp(type, kEditorPlatformType) == 0;
}

#if defined(__linux__)

bool hostCanRunEditor(Steinberg::IPlugFrame* plugFrame)
{
    return plugFrame != nullptr && Steinberg::FUnknownPtr<Steinberg::Linux::IRunLoop>(plugFrame);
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

#else

bool hostCanRunEditor(Steinberg::IPlugFrame* /*plugFrame*/)
{
    return true;
}

bool openEditorFrame(VSTGUI::CFrame& frame, void* parent, Steinberg::IPlugFrame* /*plugFrame*/)
{
#ifdef _WIN32
    return frame.open(parent, VSTGUI::PlatformType::kHWND, nullptr);
#else
    return frame.open(parent, VSTGUI::PlatformType::kDefaultNative, nullptr);
#endif
}

#endif

} // namespace kiv::gui

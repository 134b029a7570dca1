// The window the editor opens in on Windows: a child window of the host's HWND, with its own timers, at the
// scale of the parent's DPI.
#include "framework/gui/editor_platform.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/win32/window/window_dpi.h"

namespace kiv::gui
{

const char* const kEditorPlatformType = Steinberg::kPlatformTypeHWND;

// The frame's window runs its own timers and messages, so the host needs to offer nothing beyond the parent.
bool hostCanRunEditor(Steinberg::IPlugFrame* /*plugFrame*/)
{
    return true;
}

double systemContentScale(void* parent)
{
    return VSTGUI::Win32::windowScaleFactor(static_cast<HWND>(parent));
}

bool openEditorFrame(VSTGUI::CFrame& frame, void* parent, Steinberg::IPlugFrame* /*plugFrame*/)
{
    return frame.open(parent, VSTGUI::PlatformType::kHWND, nullptr);
}

} // namespace kiv::gui

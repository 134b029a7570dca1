// The window the editor opens in on this system, and what the host must offer for it.
#pragma once

#include "pluginterfaces/gui/iplugview.h"

namespace VSTGUI
{
class CFrame;
}

namespace kiv::gui
{

// The one platform type the editor accepts: "HWND" on Windows, "X11EmbedWindowID" on Linux (byte for byte).
extern const char* const kEditorPlatformType;

bool isEditorPlatformType(Steinberg::FIDString type);

// Whether the host's IPlugFrame gives what a frame needs to run here: on Linux the host's run loop.
bool hostCanRunEditor(Steinberg::IPlugFrame* plugFrame);

// The scale the system asks of windows inside the parent, which the editor takes until the host sets its
// content scale factor: on Windows the parent's DPI over 96; 1 on Linux, where hosts tell it themselves.
double systemContentScale(void* parent);

// Opens the frame inside the host's window (on Linux as an X11 child window on the host's run loop); false
// when the platform refuses.
bool openEditorFrame(VSTGUI::CFrame& frame, void* parent, Steinberg::IPlugFrame* plugFrame);

} // namespace kiv::gui

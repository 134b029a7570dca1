// The frame windows' class: registered once per module under a name of the module's own, and unregistered
// when the platform layer stops.
#pragma once

#include <windows.h>

namespace VSTGUI::Win32
{

/** The module this layer is linked into (the plug-in's DLL, or a test program). */
HINSTANCE moduleInstance();

/** The class name, "VSTGUI.Frame." followed by the module's base address in hex: two modules that each carry
    this layer never share a class, and so never each other's window procedure. */
const wchar_t* frameWindowClassName();

/** Registers the class with the window procedure on first use; false when the system refuses. */
bool ensureFrameWindowClass(WNDPROC windowProcedure);

/** Whether the class is registered by this module now. */
bool frameWindowClassRegistered();

/** Unregisters the class; called by the layer's last exit. While a frame window still exists the system keeps
    the class, and a later call takes it off. */
void unregisterFrameWindowClass();

} // namespace VSTGUI::Win32

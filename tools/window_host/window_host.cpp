// What the window host does alike on both systems: a frame's window is its platform's native handle.
#include "window_host/window_host.h"

#include "vstgui/lib/cframe.h"

namespace kiv::windowhost
{

WindowId frameWindow(const VSTGUI::CFrame& frame)
{
    const auto* platform = frame.getPlatformFrame();
    return platform ? reinterpret_cast<WindowId>(platform->getPlatformRepresentation()) : 0;
}

} // namespace kiv::windowhost

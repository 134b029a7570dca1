// An editor opened, drawn and closed on the calling thread as a host does it: an instance from the module's
// factory, and a window and loop of the host's own on this thread.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "window_host/window_host.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kiv::test
{

// Runs the session with the host's window at (x, y) on the screen; whileOpen runs once the editor shows, with
// the editor's window; beforeView runs right before the controller's createView. Answers what went wrong,
// empty when the editor opened, drew and closed cleanly.
std::string runEditorSession(Steinberg::IPluginFactory* factory, int16_t x, int16_t y,
                             const std::function<void(windowhost::WindowId)>& whileOpen = {},
                             const std::function<void()>& beforeView = {});

} // namespace kiv::test

// A window's screenshot as the VSTGUI layer's offscreen image, for comparing a window with an offscreen
// rendering.
#pragma once

#include "vstgui/lib/offscreen/offscreen_image.h"

#include <xcb/xcb.h>

namespace kiv::x11host
{

/** The window's contents now, opaque; a 1 × 1 transparent image when the window cannot be read. */
VSTGUI::OffscreenImage windowImage(xcb_connection_t* connection, xcb_window_t window);

} // namespace kiv::x11host

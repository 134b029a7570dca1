// Screenshots of X11 windows as cairo images.
#pragma once

#include <cairo.h>
#include <xcb/xcb.h>

#include <memory>

namespace kiv::x11host
{

using CairoImage = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The window's contents now, as an RGB24 image of its size; empty when the window cannot be read
// (unknown, unmapped, or of a depth other than 24 or 32 bits).
CairoImage captureWindow(xcb_connection_t* connection, xcb_window_t window);

} // namespace kiv::x11host

// A window's screenshot as the VSTGUI layer's offscreen image, for comparing a window with an offscreen
// rendering.
#include "window_host/linux/window_image.h"

#include "vstgui/lib/platform/linux/cairo/cairo_image_surface.h"
#include "window_host/linux/window_capture.h"

#include <cairo.h>

namespace kiv::x11host
{

VSTGUI::OffscreenImage windowImage(xcb_connection_t* connection, xcb_window_t window)
{
    auto captured = captureWindow(connection, window);
    if (!captured)
        return VSTGUI::OffscreenImage(1, 1);
    VSTGUI::OffscreenImage image(cairo_image_surface_get_width(captured.get()),
                                 cairo_image_surface_get_height(captured.get()));
    cairo_surface_t* target = VSTGUI::Cairo::createImageSurface(image);
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, captured.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    return image;
}

} // namespace kiv::x11host

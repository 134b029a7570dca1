// OffscreenImage's PNG files on Linux, read and written by cairo.
#include "../../../offscreen/offscreen_image.h"
#include "cairo_image_surface.h"

#include <cairo.h>

namespace VSTGUI
{

std::optional<OffscreenImage> OffscreenImage::readPng(const std::string& path)
{
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(loaded);
        return std::nullopt;
    }
    // Pictures without alpha load as RGB24; bring them to the one format the image keeps.
    OffscreenImage image(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
    cairo_surface_t* target = Cairo::createImageSurface(image);
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, loaded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(loaded);
    return image;
}

bool OffscreenImage::writePng(const std::string& path) const
{
    cairo_surface_t* surface = Cairo::createImageSurface(*this);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

} // namespace VSTGUI

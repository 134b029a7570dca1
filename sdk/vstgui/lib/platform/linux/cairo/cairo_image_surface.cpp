// Cairo image surfaces over offscreen images' pixels.
#include "cairo_image_surface.h"

#include <cairo.h>

namespace VSTGUI::Cairo
{

cairo_surface_t* createImageSurface(OffscreenImage& image)
{
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels()),
                                               CAIRO_FORMAT_ARGB32, image.getWidth(), image.getHeight(),
                                               image.getStride());
}

cairo_surface_t* createImageSurface(const OffscreenImage& image)
{
    // Cairo only reads a surface it writes to PNG or paints from.
    return createImageSurface(const_cast<OffscreenImage&>(image));
}

} // namespace VSTGUI::Cairo

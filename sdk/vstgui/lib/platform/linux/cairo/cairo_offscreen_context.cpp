// createOffscreenDrawContext on cairo: a CairoDrawContext drawing straight into the image's pixels.
#include "../../../offscreen/offscreen_draw_context.h"
#include "cairo_draw_context.h"
#include "cairo_image_surface.h"

#include <cairo.h>

namespace VSTGUI
{

std::unique_ptr<CDrawContext> createOffscreenDrawContext(OffscreenImage& image)
{
    cairo_surface_t* surface = Cairo::createImageSurface(image);
    // The context holds its own reference to the surface.
    auto context =
        std::make_unique<Cairo::CairoDrawContext>(surface, CRect(0, 0, image.getWidth(), image.getHeight()));
    cairo_surface_destroy(surface);
    return context;
}

} // namespace VSTGUI

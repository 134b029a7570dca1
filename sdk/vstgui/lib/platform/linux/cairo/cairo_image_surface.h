// createImageSurface: a cairo image surface over an offscreen image's pixels, for drawing and PNG files.
#pragma once

#include "../../../offscreen/offscreen_image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI::Cairo
{

/** Draws straight into the image's pixels; the caller destroys the surface before the image goes. */
cairo_surface_t* createImageSurface(OffscreenImage& image);
/** The same over pixels that are only read. */
cairo_surface_t* createImageSurface(const OffscreenImage& image);

} // namespace VSTGUI::Cairo

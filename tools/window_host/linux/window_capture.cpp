// Screenshots of X11 windows as cairo images.
#include "window_host/linux/window_capture.h"

#include <cstdlib>
#include <cstring>

namespace kiv::x11host
{

namespace
{
// Bits per pixel of the server's Z pixmaps of a depth, or 0.
uint8_t bitsPerPixel(xcb_connection_t* connection, uint8_t depth)
{
    // Depth and storage size differ: a depth of 24 is commonly stored in 32 bits per pixel, and
    // the row copy in captureWindow() relies on the storage size.
    auto it = xcb_setup_pixmap_formats_iterator(xcb_get_setup(connection));
    for (; it.rem > 0; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel;
    return 0;
}
} // namespace

CairoImage captureWindow(xcb_connection_t* connection, xcb_window_t window)
{
    // The deleter is a function pointer, so even an empty image must name it; it is not called for
    // null.
    CairoImage none(nullptr, &cairo_surface_destroy);
    if (connection == nullptr)
        return none;
    xcb_generic_error_t* error = nullptr;
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error);
    std::free(error);
    if (geometry == nullptr)
        return none;
    const uint16_t width = geometry->width;
    const uint16_t height = geometry->height;
    const uint8_t depth = geometry->depth;
    std::free(geometry);
    // Little-endian 32-bit pixels are cairo's RGB24 layout byte for byte.
    if ((depth != 24 && depth != 32) || bitsPerPixel(connection, depth) != 32 ||
        xcb_get_setup(connection)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return none;
    // The size comes from the earlier geometry request. The server refuses an area that reaches
    // outside the window, so a window that shrank in between ends in the empty result below, as an
    // unmapped one does. The mask ~0u asks for every bit plane.
    auto* image = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u),
        &error);
    std::free(error);
    if (image == nullptr)
        return none;
    CairoImage result(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    const uint8_t* source = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    // The row length is derived from the data itself, so padding is included: 240000 bytes for 200
    // rows give 1200 per row, just enough for a width of 300 at 4 bytes per pixel. A height of 0
    // must not reach the division.
    const int sourceStride = height > 0 ? length / height : 0;
    // Cairo requires a flush before its pixels are written directly, and the mark_dirty call after
    // the copy so that it drops anything cached.
    cairo_surface_flush(result.get());
    unsigned char* target = cairo_image_surface_get_data(result.get());
    const int targetStride = cairo_image_surface_get_stride(result.get());
    // Rows are copied one by one because the two strides may differ. The check keeps memcpy from
    // reading past a source row. For a depth of 32 the alpha byte lands in the byte that RGB24
    // ignores.
    if (sourceStride >= width * 4)
        for (int row = 0; row < height; ++row)
            std::memcpy(target + row * targetStride, source + row * sourceStride, width * 4u);
    cairo_surface_mark_dirty(result.get());
    std::free(image);
    return result;
}

} // namespace kiv::x11host

// Test support for editors: the shown option menu and its lines as drawn.
#include "editor_test_support.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/option_menu_popup.h"
#include "vstgui/lib/testing/recording_draw_context.h"
#include "x11host/window_capture.h"

#include <cairo.h>

namespace kiv::gui::test
{

using namespace VSTGUI;

OptionMenuPopup* shownMenu(CFrame* frame)
{
    for (uint32_t i = 0; i < frame->getNbViews(); ++i)
        if (auto* popup = dynamic_cast<OptionMenuPopup*>(frame->getView(i)))
            return popup;
    return nullptr;
}

std::vector<ShownEntry> drawnEntries(OptionMenuPopup& popup)
{
    RecordingDrawContext context;
    popup.draw(&context);
    std::vector<ShownEntry> entries;
    std::vector<CColor> colours;
    bool borderSeen = false;
    bool checkPending = false;
    CColor colour;
    for (const DrawRecord& record : context.getRecords())
    {
        // The first stroked path is the panel's border; every later one is a line's check mark.
        if (record.kind == DrawRecord::Kind::DrawGraphicsPath &&
            record.pathMode == CDrawContext::kPathStroked)
        {
            checkPending = borderSeen;
            borderSeen = true;
        }
        if (record.kind == DrawRecord::Kind::SetFontColor)
            colour = record.color;
        if (record.kind != DrawRecord::Kind::DrawStringInRect)
            continue;
        entries.push_back({record.text, checkPending, false});
        colours.push_back(colour);
        checkPending = false;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].dimmed = colours[i] != colours.front();
    return entries;
}

OffscreenImage windowPicture(xcb_connection_t* connection, xcb_window_t window)
{
    auto captured = x11host::captureWindow(connection, window);
    if (!captured)
        return OffscreenImage(1, 1);
    OffscreenImage image(cairo_image_surface_get_width(captured.get()),
                         cairo_image_surface_get_height(captured.get()));
    cairo_t* cr = cairo_create(image.getSurface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, captured.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image.getSurface());
    return image;
}

} // namespace kiv::gui::test

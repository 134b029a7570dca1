// Text with pango: widths, cap heights and drawing from the kept layouts of a CFontDesc.
#include "text_layout.h"

#include "../../../platform/text_measure.h"
#include "font_turn.h"
#include "layout_cache.h"

#include <pango/pangocairo.h>

#include <mutex>

namespace VSTGUI::Cairo
{

// Measures and draws single lines through the layouts that LayoutCache keeps, turning pango units
// into user units by dividing by PANGO_SCALE. Each path takes fontTurn() before it asks for a
// layout and holds it until it has finished with the pointer, which a later request may free.
CCoord measureStringWidth(const CFontDesc& font, UTF8StringPtr text)
{
    if (!text || !*text)
        return 0.;
    const std::lock_guard guard(fontTurn());
    PangoLayout* layout = LayoutCache::instance().layout(LayoutCache::Use::Measure, font, text, nullptr);
    if (!layout)
        return 0.;
    // The logical rectangle counts advances, so trailing spaces add to the width; 1536 units give
    // 1.5.
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<CCoord>(logical.width) / PANGO_SCALE;
}

CCoord fontCapHeight(const CFontDesc& font)
{
    const std::lock_guard guard(fontTurn());
    PangoLayout* layout = LayoutCache::instance().layout(LayoutCache::Use::Measure, font, "H", nullptr);
    // A negative height tells a failure apart from a measured one.
    if (!layout)
        return -1.;
    PangoRectangle ink{};
    pango_layout_get_extents(layout, &ink, nullptr);
    return static_cast<CCoord>(ink.height) / PANGO_SCALE;
}

void showString(cairo_t* cr, const CFontDesc& font, UTF8StringPtr text, CCoord x, CCoord y, bool antialias)
{
    if (!cr || !text || !*text)
        return;
    const std::lock_guard guard(fontTurn());
    const auto use = antialias ? LayoutCache::Use::DrawSmooth : LayoutCache::Use::DrawAliased;
    PangoLayout* layout = LayoutCache::instance().layout(use, font, text, cr);
    if (!layout)
        return;
    // Pango draws from the layout's top left corner: with y = 20 and a baseline 12 below the top,
    // drawing starts at 8.
    const CCoord baseline = static_cast<CCoord>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_move_to(cr, x, y - baseline);
    pango_cairo_show_layout(cr, layout);
}

} // namespace VSTGUI::Cairo

namespace VSTGUI
{
CCoord measureTextWidth(const CFontDesc& font, UTF8StringPtr text)
{
    return Cairo::measureStringWidth(font, text);
}
} // namespace VSTGUI

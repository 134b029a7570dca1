// Text with pango: layouts for a CFontDesc without hinting, so text scales smoothly with the zoom.
#include "text_layout.h"

#include "../platform/text_measure.h"
#include "font_system.h"
#include "font_turn.h"

#include <pango/pangocairo.h>

#include <memory>
#include <mutex>

namespace VSTGUI::Cairo
{

namespace
{
constexpr const char* kFallbackFamily = "Sans";

// One deleter serves both contexts and layouts, since g_object_unref takes a pointer to any
// GObject and drops one reference.
struct GObjectDeleter
{
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
using ContextPtr = std::unique_ptr<PangoContext, GObjectDeleter>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;

// Callers hold fontTurn() before calling this, and the font system's own lock is taken inside that
// turn. Returns null when pango gives no context, which each caller tests before making a layout.
ContextPtr makeContext(cairo_t* cr, bool antialias)
{
    ContextPtr context(pango_font_map_create_context(FontSystem::instance().fontMap()));
    if (!context)
        return context;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // With metrics hinting off, advances stay fractional, so a width measured without a cairo
    // context stays in proportion to text drawn at a scale.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    pango_cairo_context_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
    // Pango rounds glyph positions to whole units by default, which would bring the rounding back
    // despite the options above.
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    // Matches the context to the transformation and target surface of cr; options set explicitly
    // above win over the surface's. Measuring passes no cr and stays in user units.
    if (cr)
        pango_cairo_update_context(cr, context.get());
    return context;
}

// Builds a one-line layout from the font's family, size and style bits; null text gives an empty
// layout. The layout keeps its own reference to the context.
LayoutPtr makeLayout(PangoContext* context, const CFontDesc& font, UTF8StringPtr text)
{
    LayoutPtr layout(pango_layout_new(context));
    PangoFontDescription* description = pango_font_description_new();
    const auto& name = font.getName().getString();
    pango_font_description_set_family(description, name.empty() ? kFallbackFamily : name.c_str());
    // An absolute size keeps the dpi factor of point sizes out: a size of 12 becomes 12 * 1024 =
    // 12288 pango units.
    pango_font_description_set_absolute_size(description, fontSize(font) * PANGO_SCALE);
    const int32_t style = font.getStyle();
    pango_font_description_set_weight(description, (style & CFontDesc::kBoldFace) ? PANGO_WEIGHT_BOLD
                                                                                  : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, (style & CFontDesc::kItalicFace) ? PANGO_STYLE_ITALIC
                                                                                   : PANGO_STYLE_NORMAL);
    // The layout copies the description, so it can be freed at once.
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);

    if (style & (CFontDesc::kUnderlineFace | CFontDesc::kStrikethroughFace))
    {
        PangoAttrList* attributes = pango_attr_list_new();
        // A new attribute spans the whole text by default, and the list owns it once inserted.
        if (style & CFontDesc::kUnderlineFace)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (style & CFontDesc::kStrikethroughFace)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }
    // Line breaks in the text do not start a new paragraph, which keeps the single baseline used
    // by showString meaningful.
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    pango_layout_set_text(layout.get(), text ? text : "", -1);
    return layout;
}
} // namespace

CCoord measureStringWidth(const CFontDesc& font, UTF8StringPtr text)
{
    if (!text || !*text)
        return 0.;
    // Declared before the context and layout, so it is destroyed after them and their release
    // still happens within the turn.
    const std::lock_guard guard(fontTurn());
    auto context = makeContext(nullptr, true);
    if (!context)
        return 0.;
    auto layout = makeLayout(context.get(), font, text);
    PangoRectangle logical{};
    // The logical rectangle follows the advances, so trailing spaces count, which the ink
    // rectangle would leave out.
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return static_cast<CCoord>(logical.width) / PANGO_SCALE;
}

// Measures the inked height of an "H", a letter with a flat top and bottom. Returns -1 without a
// context, so failure differs from a measured height.
CCoord fontCapHeight(const CFontDesc& font)
{
    const std::lock_guard guard(fontTurn());
    auto context = makeContext(nullptr, true);
    if (!context)
        return -1.;
    auto layout = makeLayout(context.get(), font, "H");
    PangoRectangle ink{};
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    return static_cast<CCoord>(ink.height) / PANGO_SCALE;
}

void showString(cairo_t* cr, const CFontDesc& font, UTF8StringPtr text, CCoord x, CCoord y, bool antialias)
{
    if (!cr || !text || !*text)
        return;
    const std::lock_guard guard(fontTurn());
    auto context = makeContext(cr, antialias);
    if (!context)
        return;
    auto layout = makeLayout(context.get(), font, text);
    const CCoord baseline = static_cast<CCoord>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
    // Pango draws from the layout's top left corner, so the start moves up by the baseline: with y
    // 20 and a baseline of 12288 units, which is 12, the top is at 8.
    cairo_move_to(cr, x, y - baseline);
    pango_cairo_show_layout(cr, layout.get());
}

} // namespace VSTGUI::Cairo

namespace VSTGUI
{
CCoord measureTextWidth(const CFontDesc& font, UTF8StringPtr text)
{
    return Cairo::measureStringWidth(font, text);
}
} // namespace VSTGUI

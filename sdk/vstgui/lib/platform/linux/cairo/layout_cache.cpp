// LayoutCache: making pango contexts and layouts for a CFontDesc, and keeping them between paints.
#include "layout_cache.h"

#include "../../../platform/text_measure.h"
#include "font_system.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace VSTGUI::Cairo
{

namespace
{

// Keeps finished pango layouts so that a string painted or measured again skips the shaping. A
// request enters at layout(), which gets the context for its use from contextFor(), looks for an
// entry equal in use, font and text, and builds one with makeLayout() when there is none.
// Contexts, layouts and saved surface options all depend on one font map, so a change of map
// empties them together. The cache is shared by the process without a lock of its own, which is
// why callers of layout() hold fontTurn() while they use the result.
constexpr const char* kFallbackFamily = "Sans";

// Without hinting, so that text scales smoothly with the zoom.
PangoContext* makeContext(PangoFontMap* map, bool antialias)
{
    PangoContext* context = pango_font_map_create_context(map);
    if (!context)
        return nullptr;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Pango rounds glyph positions to whole units by default; with that on, spacing would jump
    // between zoom steps even with hinting off.
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

PangoLayout* makeLayout(PangoContext* context, const CFontDesc& font, UTF8StringPtr text)
{
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = pango_font_description_new();
    const auto& name = font.getName().getString();
    pango_font_description_set_family(description, name.empty() ? kFallbackFamily : name.c_str());
    // An absolute size is in device units, so the font map's resolution does not scale it as it
    // would points: 12 becomes 12 * 1024 = 12288.
    pango_font_description_set_absolute_size(description, fontSize(font) * PANGO_SCALE);
    const int32_t style = font.getStyle();
    pango_font_description_set_weight(description, (style & CFontDesc::kBoldFace) ? PANGO_WEIGHT_BOLD
                                                                                  : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, (style & CFontDesc::kItalicFace) ? PANGO_STYLE_ITALIC
                                                                                   : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);

    if (style & (CFontDesc::kUnderlineFace | CFontDesc::kStrikethroughFace))
    {
        // The list takes ownership of each inserted attribute, and the layout takes its own
        // reference to the list, so only our reference is dropped. New attributes cover the whole
        // text unless given a range.
        PangoAttrList* attributes = pango_attr_list_new();
        if (style & CFontDesc::kUnderlineFace)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (style & CFontDesc::kStrikethroughFace)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    // Line breaks in the text do not start a new paragraph, so the layout keeps to one line.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, text ? text : "", -1);
    return layout;
}

// Held by a plain pointer, so that no static destructor ends it before a host's exit-time clean-up is done.
constinit LayoutCache* cache = nullptr;

// At the library's unload, as the kept fonts are.
__attribute__((destructor)) void releaseLayoutsAtUnload()
{
    LayoutCache::release();
}

} // namespace

LayoutCache& LayoutCache::instance()
{
    if (!cache)
        cache = new LayoutCache();
    return *cache;
}

void LayoutCache::release()
{
    delete cache;
    cache = nullptr;
}

LayoutCache::~LayoutCache()
{
    clear();
}

// Besides giving back the references, this nulls every slot, because contextFor() makes a context
// only where it finds null and updateFromDevice() takes null options as never updated.
void LayoutCache::clear()
{
    for (Entry& e : entries)
        g_object_unref(e.layout);
    entries.clear();
    for (PangoContext*& context : contexts)
    {
        if (context)
            g_object_unref(context);
        context = nullptr;
    }
    for (cairo_font_options_t*& options : surfaceOptions)
    {
        if (options)
            cairo_font_options_destroy(options);
        options = nullptr;
    }
    fontMap = nullptr;
}

PangoContext* LayoutCache::contextFor(Use use, cairo_t* cr)
{
    PangoFontMap* current = FontSystem::instance().fontMap();
    // Comparing addresses is enough: a kept context holds its map, so a new map cannot appear at
    // the old one's address.
    if (current != fontMap)
    {
        clear();
        fontMap = current;
    }
    if (!fontMap)
        return nullptr;
    PangoContext*& context = contexts[static_cast<int>(use)];
    if (!context)
        context = makeContext(fontMap, use != Use::DrawAliased);
    // The measuring context never takes a device's matrix, so its extents stay in user units at
    // any zoom.
    if (context && cr && use != Use::Measure)
        updateFromDevice(static_cast<int>(use), cr);
    return context;
}

// pango_cairo_update_context marks the context changed, so that its every layout is laid out again, even when
// nothing differs; so it is called only when the matrix (translation aside, which pango leaves out) or the
// surface's font options differ from those of the last update.
void LayoutCache::updateFromDevice(int index, cairo_t* cr)
{
    PangoContext* context = contexts[index];
    cairo_font_options_t* surface = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), surface);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const PangoMatrix* current = pango_context_get_matrix(context);
    // A context that was never updated has no matrix and so counts as different. Scrolling changes
    // only the translation and skips the update; a zoom from 1 to 2 changes xx and yy and needs
    // it.
    const bool same = current && m.xx == current->xx && m.yx == current->yx && m.xy == current->xy &&
                      m.yy == current->yy && surfaceOptions[index] &&
                      cairo_font_options_equal(surface, surfaceOptions[index]);
    if (same)
    {
        cairo_font_options_destroy(surface);
        return;
    }
    pango_cairo_update_context(cr, context);
    if (surfaceOptions[index])
        cairo_font_options_destroy(surfaceOptions[index]);
    // The slot now owns these options, until the next differing update or clear().
    surfaceOptions[index] = surface;
}

PangoLayout* LayoutCache::layout(Use use, const CFontDesc& font, UTF8StringPtr text, cairo_t* cr)
{
    // This comes before the search, since it may empty the entries, and since a kept layout must
    // also follow cr's current matrix.
    PangoContext* context = contextFor(use, cr);
    if (!context)
        return nullptr;
    const char* t = text ? text : "";
    const std::string& family = font.getName().getString();
    const int32_t style = font.getStyle();
    const double size = font.getSize();
    ++clock;
    for (Entry& e : entries)
        if (e.use == use && e.style == style && e.size == size && e.text == t && e.family == family)
        {
            e.lastUse = clock;
            return e.layout;
        }
    PangoLayout* made = makeLayout(context, font, t);
    if (!made)
        return nullptr;
    // Room is made only once the new layout exists, so a failure evicts nothing. With 96 entries
    // kept, the 97th replaces the one with the lowest lastUse; a pointer handed out earlier may be
    // the one freed here.
    if (entries.size() >= kCapacity)
    {
        auto oldest = std::min_element(entries.begin(), entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        g_object_unref(oldest->layout);
        entries.erase(oldest);
    }
    entries.push_back(Entry{use, style, size, family, t, made, clock});
    return made;
}

} // namespace VSTGUI::Cairo

// LayoutCache: pango layouts kept between paints, by font and text, for each kind of pango context.
#pragma once

#include "../../../cfont.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;

namespace VSTGUI::Cairo
{

/** Laying text out (itemising, shaping) is most of what drawing or measuring it costs, and an editor draws
 * the same few strings at every paint; so the layouts are kept. Every call holds fontTurn(). A kept layout
 * stays right: pango lays it out again by itself when its context's matrix changes (another zoom), and the
 * cache starts afresh when drawing gets another font map. */
class LayoutCache
{
public:
    enum class Use : uint8_t
    {
        Measure,     // no device: widths and heights in user units
        DrawSmooth,  // drawing with antialiased glyphs
        DrawAliased, // drawing without
    };

    /** The process's cache, made on first use. */
    static LayoutCache& instance();
    /** Frees every layout and context (the library's unload); a later use starts a new cache. */
    static void release();

    /** The layout of the text in the font, its context brought up to cr's matrix when drawing; null when
     * pango cannot make one. It stays the cache's, valid until the next call. */
    PangoLayout* layout(Use use, const CFontDesc& font, UTF8StringPtr text, cairo_t* cr);

    LayoutCache(const LayoutCache&) = delete;
    LayoutCache& operator=(const LayoutCache&) = delete;

private:
    LayoutCache() = default;
    ~LayoutCache();
    void clear();
    PangoContext* contextFor(Use use, cairo_t* cr);
    void updateFromDevice(int index, cairo_t* cr);

    // Enough for a few editors' titles, values and menus; the least recently used goes first.
    static constexpr std::size_t kCapacity = 96;

    struct Entry
    {
        Use use;
        int32_t style;
        double size;
        std::string family;
        std::string text;
        PangoLayout* layout;
        uint64_t lastUse;
    };
    std::vector<Entry> entries;
    PangoContext* contexts[3] = {};
    cairo_font_options_t* surfaceOptions[3] = {}; // the device's options at each context's last update
    PangoFontMap* fontMap = nullptr; // the map the contexts were made from; each context holds it
    uint64_t clock = 0;
};

} // namespace VSTGUI::Cairo

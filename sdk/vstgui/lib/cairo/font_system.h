// The font system behind drawing and the family enumeration: one fontconfig configuration and its pango font
// map.
#pragma once

#include <functional>
#include <string>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _FcConfig FcConfig;

namespace VSTGUI::Cairo
{

class FontSystem
{
public:
    /** The running font system; made on first use (VSTGUI::init makes it), dropped by shutdown(). */
    static FontSystem& instance();
    static void shutdown();

    PangoFontMap* fontMap();
    FcConfig* config();

    /** Adds the font files of a folder to drawing and to the enumeration. */
    bool addFontFolder(const std::string& folder);
    /** Every family name the font map knows; stops when the callback returns false. */
    void enumerateFamilies(const std::function<bool(const std::string&)>& callback);

    /** For tests: without system fonts only folders added with addFontFolder supply families.
     *  Takes effect from the next font system made (after shutdown()). */
    static void setSystemFontsEnabled(bool state);
    static bool systemFontsEnabled();

    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;
    ~FontSystem();

private:
    FontSystem();
    void rebuildFontMap();

    FcConfig* fcConfig{nullptr};
    PangoFontMap* pangoFontMap{nullptr};
};

} // namespace VSTGUI::Cairo

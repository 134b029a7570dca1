// The font system: a fontconfig configuration (system fonts plus added folders) behind one pango font map.
#include "font_system.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <memory>
#include <vector>

namespace VSTGUI::Cairo
{

namespace
{
std::unique_ptr<FontSystem>& current()
{
    static std::unique_ptr<FontSystem> system;
    return system;
}

bool& systemFontsFlag()
{
    static bool enabled = true;
    return enabled;
}
} // namespace

FontSystem& FontSystem::instance()
{
    auto& system = current();
    if (!system)
        system.reset(new FontSystem());
    return *system;
}

void FontSystem::shutdown()
{
    current().reset();
}

void FontSystem::setSystemFontsEnabled(bool state)
{
    systemFontsFlag() = state;
}
bool FontSystem::systemFontsEnabled()
{
    return systemFontsFlag();
}

namespace
{
FcConfig* makeConfigWithoutSystemFonts()
{
    // No font folders, only a cache folder, so added folders are scanned without complaints.
    FcConfig* config = FcConfigCreate();
    if (config)
        FcConfigParseAndLoadFromMemory(
            config,
            reinterpret_cast<const FcChar8*>(
                "<fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>"),
            FcFalse);
    return config;
}
} // namespace

FontSystem::FontSystem()
{
    fcConfig = systemFontsFlag() ? FcInitLoadConfigAndFonts() : makeConfigWithoutSystemFonts();
    if (!fcConfig)
        fcConfig = FcConfigCreate();
    rebuildFontMap();
}

FontSystem::~FontSystem()
{
    if (pangoFontMap)
        g_object_unref(pangoFontMap);
    if (fcConfig)
        FcConfigDestroy(fcConfig);
}

void FontSystem::rebuildFontMap()
{
    // A fresh map drops pango's cached family list, so newly added fonts are seen at once.
    if (pangoFontMap)
        g_object_unref(pangoFontMap);
    pangoFontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (pangoFontMap && PANGO_IS_FC_FONT_MAP(pangoFontMap))
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(pangoFontMap), fcConfig);
}

PangoFontMap* FontSystem::fontMap()
{
    return pangoFontMap;
}
FcConfig* FontSystem::config()
{
    return fcConfig;
}

bool FontSystem::addFontFolder(const std::string& folder)
{
    if (!fcConfig || folder.empty())
        return false;
    const bool added =
        FcConfigAppFontAddDir(fcConfig, reinterpret_cast<const FcChar8*>(folder.c_str())) == FcTrue;
    if (added)
        rebuildFontMap();
    return added;
}

void FontSystem::enumerateFamilies(const std::function<bool(const std::string&)>& callback)
{
    if (!pangoFontMap || !callback)
        return;
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(pangoFontMap, &families, &count);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (const char* name = pango_font_family_get_name(families[i]))
            names.emplace_back(name);
    g_free(families);
    for (const auto& name : names)
        if (!callback(name))
            break;
}

} // namespace VSTGUI::Cairo

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps a few hundred bytes of every configuration file it parses (ours and pango's default one)
// past FcConfigDestroy. Its frames carry no frame pointers, so the leak checker can only match the library.
// Weak, so a test program may still give its own list.
extern "C" __attribute__((weak, visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

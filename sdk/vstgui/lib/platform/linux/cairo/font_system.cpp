// The font system: the process's fontconfig configuration for the system's fonts, one small configuration per
// added folder, and drawing's own configuration with its pango font map, made on first drawing.
#include "font_system.h"

#include "glib_residency.h"

#include "../../../platform/static_mutex.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <strings.h>
#include <unordered_set>

namespace VSTGUI::Cairo
{

namespace
{

struct ConfigDeleter
{
    void operator()(FcConfig* config) const
    {
        if (config)
            FcConfigDestroy(config);
    }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

struct FontMapDeleter
{
    void operator()(PangoFontMap* map) const
    {
        if (map)
            g_object_unref(map);
    }
};
using FontMapPtr = std::unique_ptr<PangoFontMap, FontMapDeleter>;

// A folder as read: a changed folder (a new font file changes its time) is read again.
struct FolderStamp
{
    std::string path;
    std::filesystem::file_time_type time;
    bool operator==(const FolderStamp&) const = default;
};

FolderStamp stampOf(const std::string& folder)
{
    std::error_code error;
    return {folder, std::filesystem::last_write_time(folder, error)};
}

// No font folders, only a cache folder, so added folders are scanned once and then read from the cache.
ConfigPtr makeConfigWithoutSystemFonts()
{
    ConfigPtr config(FcConfigCreate());
    if (config)
        FcConfigParseAndLoadFromMemory(
            config.get(),
            reinterpret_cast<const FcChar8*>(
                "<fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>"),
            FcFalse);
    return config;
}

bool addFolderTo(FcConfig* config, const std::string& folder)
{
    return config &&
           FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str())) == FcTrue;
}

bool& systemFontsFlag()
{
    static bool enabled = true;
    return enabled;
}

FontSystem::Statistics& mutableStatistics()
{
    static FontSystem::Statistics statistics;
    return statistics;
}

} // namespace

// Drawing's fonts for one set-up (system fonts or not, the folders in order).
struct DrawingFonts
{
    bool systemFonts{true};
    std::vector<FolderStamp> folders;
    ConfigPtr config;
    FontMapPtr fontMap;
};

namespace
{

// What the process keeps across starts of the layer, released when the library is unloaded. Reading the
// system's XML configuration and making pango's font map are the costly parts of a start.
class KeptFonts
{
public:
    // Made on first use; held by a plain pointer, so that no static destructor ends it before a host's
    // exit-time clean-up has stopped the layer.
    static KeptFonts& instance()
    {
        if (!kept)
            kept = new KeptFonts();
        return *kept;
    }
    static void releaseAll()
    {
        delete kept;
        kept = nullptr;
    }

    // The system's fonts: the process's current configuration (a host has usually read it already), only
    // ever read; or, without system fonts, an empty one.
    FcConfig* base(bool systemFonts)
    {
        ConfigPtr& slot = systemFonts ? systemBase : emptyBase;
        if (!slot)
            slot.reset(systemFonts ? FcConfigReference(nullptr) : makeConfigWithoutSystemFonts().release());
        return slot.get();
    }

    // A configuration that holds just the folder's fonts; null when the folder adds none.
    FcConfig* folderFonts(const std::string& folder)
    {
        const FolderStamp stamp = stampOf(folder);
        for (auto it = folderConfigs.begin(); it != folderConfigs.end(); ++it)
            if (it->first == stamp)
            {
                std::rotate(it, it + 1, folderConfigs.end()); // most recent last
                return folderConfigs.back().second.get();
            }
        ConfigPtr config = makeConfigWithoutSystemFonts();
        ++mutableStatistics().folderScans;
        if (!addFolderTo(config.get(), folder))
            return nullptr;
        if (folderConfigs.size() >= kFolderCapacity)
            folderConfigs.erase(folderConfigs.begin());
        folderConfigs.emplace_back(stamp, std::move(config));
        return folderConfigs.back().second.get();
    }

    std::shared_ptr<DrawingFonts> drawing(bool systemFonts, const std::vector<std::string>& folders)
    {
        std::vector<FolderStamp> stamps;
        for (const auto& folder : folders)
            stamps.push_back(stampOf(folder));
        for (auto it = drawings.begin(); it != drawings.end(); ++it)
            if ((*it)->systemFonts == systemFonts && (*it)->folders == stamps)
            {
                std::rotate(it, it + 1, drawings.end());
                return drawings.back();
            }
        auto made = std::make_shared<DrawingFonts>();
        made->systemFonts = systemFonts;
        made->folders = std::move(stamps);
        made->config = makeDrawingConfig(systemFonts, folders);
        made->fontMap = makeFontMap(made->config.get());
        if (drawings.size() >= kDrawingCapacity)
            drawings.erase(drawings.begin());
        drawings.push_back(made);
        return made;
    }

    void release()
    {
        drawings.clear();
        folderConfigs.clear();
        emptyBase.reset();
        systemBase.reset();
    }

private:
    // The running set-up and the one before it: a module reloaded with the same bundle finds its fonts.
    static constexpr std::size_t kDrawingCapacity = 2;
    static constexpr std::size_t kFolderCapacity = 4;

    ConfigPtr makeDrawingConfig(bool systemFonts, const std::vector<std::string>& folders)
    {
        // Without folders the base serves drawing as it is; with folders a configuration of our own receives
        // them, never the process's current one.
        if (folders.empty())
            return ConfigPtr(FcConfigReference(base(systemFonts)));
        ConfigPtr config;
        if (systemFonts)
        {
            ++mutableStatistics().systemConfigurationsRead;
            config.reset(FcInitLoadConfigAndFonts());
        }
        if (!config)
            config = makeConfigWithoutSystemFonts();
        for (const auto& folder : folders)
            addFolderTo(config.get(), folder);
        return config;
    }

    static FontMapPtr makeFontMap(FcConfig* config)
    {
        ++mutableStatistics().fontMapsMade;
        FontMapPtr map(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
        if (map && config && PANGO_IS_FC_FONT_MAP(map.get()))
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map.get()), config);
        return map;
    }

    static inline constinit KeptFonts* kept = nullptr;

    ConfigPtr systemBase;
    ConfigPtr emptyBase;
    std::vector<std::pair<FolderStamp, ConfigPtr>> folderConfigs;
    std::vector<std::shared_ptr<DrawingFonts>> drawings;
};

// The running font system and what is kept, for any thread: two editors may draw text at once.
constinit StaticMutex lock;
constinit FontSystem* running = nullptr;

// At the library's unload (dlclose, or the process's end after every exit handler), not at exit(): what is
// kept outlives any module exit a host makes from its own exit-time clean-up.
__attribute__((destructor)) void releaseKeptFontsAtUnload()
{
    KeptFonts::releaseAll();
}

// The formats pango draws (others it leaves out of its family list).
bool drawableFormat(FcPattern* font)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file)
    {
        const std::string_view name(reinterpret_cast<const char*>(file));
        if (name.ends_with(".woff") || name.ends_with(".woff2"))
            return false;
    }
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch || !format)
        return false;
    const char* text = reinterpret_cast<const char*>(format);
    return strcasecmp(text, "TrueType") == 0 || strcasecmp(text, "CFF") == 0;
}

// Family names in the order fonts appear, each once, as pango's font map lists them.
class FamilyList
{
public:
    void addFonts(FcConfig* config, FcSetName set)
    {
        const FcFontSet* fonts = config ? FcConfigGetFonts(config, set) : nullptr;
        if (!fonts)
            return;
        for (int i = 0; i < fonts->nfont; ++i)
        {
            FcChar8* family = nullptr;
            if (drawableFormat(fonts->fonts[i]) &&
                FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
                add(reinterpret_cast<const char*>(family));
        }
    }
    void add(const std::string& name)
    {
        if (seen.insert(name).second)
            names.push_back(name);
    }
    const std::vector<std::string>& all() const { return names; }

private:
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
};

// The generic families pango's font map always lists.
constexpr const char* kGenericFamilies[] = {"Sans", "Serif", "Monospace", "System-ui"};

} // namespace

FontSystem& FontSystem::instance()
{
    const std::lock_guard guard(lock);
    if (!running)
        running = new FontSystem();
    return *running;
}

void FontSystem::shutdown()
{
    const std::lock_guard guard(lock);
    delete running;
    running = nullptr;
}

void FontSystem::setSystemFontsEnabled(bool state)
{
    systemFontsFlag() = state;
}
bool FontSystem::systemFontsEnabled()
{
    return systemFontsFlag();
}

const FontSystem::Statistics& FontSystem::statistics()
{
    return mutableStatistics();
}

void FontSystem::releaseKeptFonts()
{
    const std::lock_guard guard(lock);
    KeptFonts::instance().release();
}

FontSystem::FontSystem() : systemFonts(systemFontsFlag())
{
    keepGLibLibrariesLoaded();
}

FontSystem::~FontSystem() = default;

DrawingFonts& FontSystem::drawing()
{
    if (!drawingFonts)
        drawingFonts = KeptFonts::instance().drawing(systemFonts, folders);
    return *drawingFonts;
}

PangoFontMap* FontSystem::fontMap()
{
    const std::lock_guard guard(lock);
    return drawing().fontMap.get();
}
FcConfig* FontSystem::config()
{
    const std::lock_guard guard(lock);
    return drawing().config.get();
}

bool FontSystem::addFontFolder(const std::string& folder)
{
    const std::lock_guard guard(lock);
    if (folder.empty() || !KeptFonts::instance().folderFonts(folder))
        return false;
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
    {
        folders.push_back(folder);
        drawingFonts.reset(); // drawing picks up the folder on its next use
    }
    return true;
}

void FontSystem::enumerateFamilies(const std::function<bool(const std::string&)>& callback)
{
    if (!callback)
        return;
    FamilyList families;
    {
        const std::lock_guard guard(lock);
        auto& kept = KeptFonts::instance();
        families.addFonts(kept.base(systemFonts), FcSetSystem);
        for (const auto& folder : folders)
            families.addFonts(kept.folderFonts(folder), FcSetApplication);
    }
    for (const char* generic : kGenericFamilies)
        families.add(generic);
    for (const auto& name : families.all())
        if (!callback(name))
            break;
}

} // namespace VSTGUI::Cairo

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps a few hundred bytes of every configuration file it parses (ours and pango's default one)
// past FcConfigDestroy. Its frames carry no frame pointers, so the leak checker can only match the library.
// libXau names the authority file in a buffer it allocates on first use without a lock: two editors that
// connect to X on two threads at once may both allocate it, and the one overwritten is reported.
// Weak, so a test program may still give its own list.
extern "C" __attribute__((weak, visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:XauFileName\n";
}
#endif

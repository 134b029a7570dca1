// The font system behind drawing and the family enumeration: fontconfig configurations and drawing's pango
// font map, kept for the process across starts of the layer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _FcConfig FcConfig;

namespace VSTGUI::Cairo
{

struct DrawingFonts;

class FontSystem
{
public:
    /** The running font system; made on first use (VSTGUI::init makes it), ended by shutdown(). */
    static FontSystem& instance();
    /** Ends the running font system. What it built stays for the process, so a later start with the same
     *  folders reads no configuration and makes no font map again. */
    static void shutdown();

    /** Drawing's font map and configuration: the system's fonts and rules plus the added folders, in a
     *  configuration of our own (the process's current one never receives our fonts). Made on first use. */
    PangoFontMap* fontMap();
    FcConfig* config();

    /** Adds the font files of a folder to drawing and to the enumeration. */
    bool addFontFolder(const std::string& folder);
    /** Every family drawing knows, read without making the font map; stops when the callback returns false.
     */
    void enumerateFamilies(const std::function<bool(const std::string&)>& callback);

    /** For tests: without system fonts only folders added with addFontFolder supply families.
     *  Takes effect from the next font system made (after shutdown()). */
    static void setSystemFontsEnabled(bool state);
    static bool systemFontsEnabled();

    /** Counts of the costly work in this process, for tests. */
    struct Statistics
    {
        int32_t systemConfigurationsRead{0}; // the system's XML configuration parsed for drawing
        int32_t fontMapsMade{0};
        int32_t folderScans{0}; // folders read into a configuration of their own
    };
    static const Statistics& statistics();
    /** For tests: forgets everything kept for later starts (the running font system keeps what it holds). */
    static void releaseKeptFonts();

    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;
    ~FontSystem();

private:
    FontSystem();
    DrawingFonts& drawing();

    bool systemFonts;
    std::vector<std::string> folders;
    std::shared_ptr<DrawingFonts> drawingFonts;
};

} // namespace VSTGUI::Cairo

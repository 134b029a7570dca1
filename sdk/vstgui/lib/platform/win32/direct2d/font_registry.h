// FontRegistry: the fonts drawing and the family enumeration know on Windows: the system's collection and a
// collection of the resource folder's font files, and the choice of a collection for a family name.
#pragma once

#include "com_ptr.h"

#include <dwrite.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace VSTGUI::Direct2D
{

class FontRegistry
{
public:
    /** The running registry; made on first use (Win32Factory makes it), ended by shutdown(). Its
     *  operations may be called from any thread. */
    static FontRegistry& instance();
    static void shutdown();

    /** For tests: without system fonts only the added folders' fonts supply families, and a family they
     *  lack is drawn in their first one. Takes effect from the next registry made. */
    static void setSystemFontsEnabled(bool state);
    static bool systemFontsEnabled();

    /** Adds every font file in the folder (UTF-8 path) to drawing and to the enumeration. False when the
     *  folder holds no font DirectWrite reads. */
    bool addFontFolder(const std::string& utf8Folder);
    /** The system's families (when enabled), then the added fonts' families, each once, in their English
     *  names; stops when the callback returns false. */
    void enumerateFamilies(const std::function<bool(const std::string&)>& callback);

    /** Where drawing finds a family: the added fonts first, then the system's; a family neither has falls
     *  back on purpose (the system's "Segoe UI", its message font, Tahoma, Arial), since DirectWrite draws
     *  nothing for an unknown family where Wine lacks a fallback. */
    struct Choice
    {
        ComPtr<IDWriteFontCollection> collection;
        std::wstring family;
    };
    /** A copy, since another thread may add fonts and so clear the choices meanwhile. */
    Choice choose(const std::string& utf8Family);

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;
    ~FontRegistry();

private:
    FontRegistry();
    IDWriteFontCollection* system();
    Choice fallback();

    bool systemFonts;
    std::vector<std::wstring> files;
    ComPtr<IDWriteFontCollection> added;
    ComPtr<IDWriteFontCollection> systemCollection;
    std::map<std::string, Choice> choices;
};

} // namespace VSTGUI::Direct2D

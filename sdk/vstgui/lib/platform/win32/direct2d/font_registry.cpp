// FontRegistry: DirectWrite's system collection, the collection of added font files, and family choices.
#include "font_registry.h"

#include "../../../platform/static_mutex.h"

#include "direct2d_factories.h"
#include "font_file_collection.h"
#include "wide_string.h"

#include <dwrite.h>
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace VSTGUI::Direct2D
{

namespace
{
// Maps a requested family name to a DirectWrite collection and the name to look up in it, and
// lists family names. Its two sources are the system collection, fetched on first need, and one
// collection rebuilt from the whole file list whenever a folder is added. A single registry is
// made on demand and deleted by shutdown, both under the file's lock. Adding, listing and choosing
// take that lock too, while system and fallback take none and count on their callers to hold it.
// The system font switch is read once, when a registry is constructed.
bool& systemFontsFlag()
{
    static bool enabled = true;
    return enabled;
}

// The running registry, for any thread: two editors may open and draw at once. A plain pointer, so that a
// host's exit-time clean-up after the library's static destructors still finds it.
constinit StaticMutex lock;
constinit FontRegistry* running = nullptr;

/** The English name of a family, else its first. */
std::wstring familyName(IDWriteFontFamily* family)
{
    ComPtr<IDWriteLocalizedStrings> names;
    if (!family || FAILED(family->GetFamilyNames(names.put())) || !names || names->GetCount() == 0)
        return {};
    UINT32 index = 0;
    BOOL exists = FALSE;
    // FindLocaleName can succeed without finding the locale, and the index it leaves then is no
    // usable position, so the first name is taken.
    if (FAILED(names->FindLocaleName(L"en-us", &index, &exists)) || !exists)
        index = 0;
    UINT32 length = 0;
    if (FAILED(names->GetStringLength(index, &length)))
        return {};
    // The reported length leaves out the terminator, but GetString writes one: "Arial" reports 5,
    // needs room for 6 and is cut back to 5 below.
    std::wstring name(length + 1, L'\0');
    if (FAILED(names->GetString(index, name.data(), length + 1)))
        return {};
    name.resize(length);
    return name;
}

// FindFamilyName also succeeds for a family the collection lacks and says so through exists, so
// both are checked. A null collection or an empty name counts as absent.
bool hasFamily(IDWriteFontCollection* collection, const std::wstring& family)
{
    UINT32 index = 0;
    BOOL exists = FALSE;
    return collection && !family.empty() &&
           SUCCEEDED(collection->FindFamilyName(family.c_str(), &index, &exists)) && exists;
}

std::wstring firstFamily(IDWriteFontCollection* collection)
{
    ComPtr<IDWriteFontFamily> family;
    if (!collection || collection->GetFontFamilyCount() == 0 ||
        FAILED(collection->GetFontFamily(0, family.put())))
        return {};
    return familyName(family.get());
}

/** The face name of the system's message font: Windows' own UI font ("Segoe UI"; Tahoma under Wine). */
std::wstring messageFontFace()
{
    NONCLIENTMETRICSW metrics{};
    // The call fails unless the structure states its own size first.
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return {};
    return metrics.lfMessageFont.lfFaceName;
}

/** Every file in the folder, in name order; DirectWrite leaves out the ones that hold no font. */
std::vector<std::wstring> filesIn(const std::wstring& folder)
{
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW entry{};
    // The folder must already end in a separator, which addFontFolder sees to, as the pattern is
    // appended directly.
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    // FindFirstFileW has already filled entry, so it is handled before the next one is fetched.
    do
    {
        // The pattern also matches subfolders, with "." and ".." among them; they are skipped and
        // not searched.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            found.push_back(folder + entry.cFileName);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    // The comparison is by character code, so "B.ttf" comes before "a.ttf", and the order does not
    // depend on the file system.
    std::sort(found.begin(), found.end());
    return found;
}
} // namespace

FontRegistry& FontRegistry::instance()
{
    const std::lock_guard guard(lock);
    if (!running)
        running = new FontRegistry();
    return *running;
}

void FontRegistry::shutdown()
{
    const std::lock_guard guard(lock);
    // The registry drops its collections before the font file loader is unregistered. Clearing the
    // pointer lets a later instance() make a new registry.
    delete running;
    running = nullptr;
    unregisterFontFileLoader(writeFactory());
}

void FontRegistry::setSystemFontsEnabled(bool state)
{
    systemFontsFlag() = state;
}
bool FontRegistry::systemFontsEnabled()
{
    return systemFontsFlag();
}

FontRegistry::FontRegistry() : systemFonts(systemFontsFlag()) {}
FontRegistry::~FontRegistry() = default;

// The pointer is borrowed from systemCollection, so a caller that keeps it takes a share of its
// own.
IDWriteFontCollection* FontRegistry::system()
{
    if (!systemCollection && writeFactory())
        writeFactory()->GetSystemFontCollection(systemCollection.put(), FALSE);
    return systemCollection.get();
}

bool FontRegistry::addFontFolder(const std::string& utf8Folder)
{
    const std::lock_guard guard(lock);
    if (utf8Folder.empty())
        return false;
    std::wstring folder = widen(utf8Folder);
    if (folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    std::vector<std::wstring> more = filesIn(folder);
    if (more.empty())
        return false;
    // The new list is built in a copy, so a failed collection leaves files, added and choices as
    // they were.
    std::vector<std::wstring> all = files;
    for (auto& file : more)
        if (std::find(all.begin(), all.end(), file) == all.end())
            all.push_back(std::move(file));
    ComPtr<IDWriteFontCollection> collection = createFontFileCollection(writeFactory(), all);
    if (!collection)
        return false;
    files = std::move(all);
    added = std::move(collection);
    // A name that fell back or was found in the system collection may now be among the added
    // fonts, which take precedence, so the cached answers no longer hold.
    choices.clear();
    return true;
}

void FontRegistry::enumerateFamilies(const std::function<bool(const std::string&)>& callback)
{
    if (!callback)
        return;
    const std::lock_guard guard(lock);
    std::vector<std::string> names;
    // Shared by both passes, so a name in both collections is reported once, at its place among
    // the system's.
    std::unordered_set<std::string> seen;
    auto collect = [&](IDWriteFontCollection* collection)
    {
        if (!collection)
            return;
        for (UINT32 i = 0; i < collection->GetFontFamilyCount(); ++i)
        {
            ComPtr<IDWriteFontFamily> family;
            if (FAILED(collection->GetFontFamily(i, family.put())))
                continue;
            std::string name = narrow(familyName(family.get()));
            if (!name.empty() && seen.insert(name).second)
                names.push_back(std::move(name));
        }
    };
    if (systemFonts)
        collect(system());
    collect(added.get());
    // The callback runs with the lock still held, after both collections have been read.
    for (const auto& name : names)
        if (!callback(name))
            break;
}

FontRegistry::Choice FontRegistry::choose(const std::string& utf8Family)
{
    const std::lock_guard guard(lock);
    const auto known = choices.find(utf8Family);
    if (known != choices.end())
        return known->second;
    const std::wstring family = widen(utf8Family);
    Choice choice;
    if (hasFamily(added.get(), family))
        choice = {added, family};
    else if (systemFonts && hasFamily(system(), family))
        choice = {ComPtr<IDWriteFontCollection>::share(system()), family};
    else
        choice = fallback();
    // Fallbacks are cached too, under the name asked for, so an unknown family is searched for
    // only once until fonts are added.
    return choices.emplace(utf8Family, std::move(choice)).first->second;
}

FontRegistry::Choice FontRegistry::fallback()
{
    // With system fonts off and nothing added, the search below still goes to the system
    // collection.
    if (!systemFonts && added)
        return {added, firstFamily(added.get())};
    IDWriteFontCollection* collection = system();
    for (const std::wstring& family :
         {std::wstring(L"Segoe UI"), messageFontFace(), std::wstring(L"Tahoma"), std::wstring(L"Arial")})
        if (hasFamily(collection, family))
            return {ComPtr<IDWriteFontCollection>::share(collection), family};
    // Reached when the system collection is missing or holds none of the four families.
    if (added)
        return {added, firstFamily(added.get())};
    return {ComPtr<IDWriteFontCollection>::share(collection), firstFamily(collection)};
}

} // namespace VSTGUI::Direct2D

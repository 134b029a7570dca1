// keepGLibLibrariesLoaded: pango's and GLib's libraries marked never to be unloaded, found by their own
// functions' addresses.
#include "glib_residency.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <atomic>
#include <dlfcn.h>

namespace VSTGUI::Cairo
{

namespace
{
constinit std::atomic<bool> kept{false};

// The library that holds the function, looked up without loading anything, and marked as the linker's
// -z nodelete would have marked it; the reference the look-up took is given back.
void keepLibraryOf(const void* function)
{
    Dl_info info{};
    if (dladdr(function, &info) == 0 || info.dli_fname == nullptr)
        return;
    if (void* library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
        dlclose(library);
}
} // namespace

void keepGLibLibrariesLoaded()
{
    if (kept.exchange(true))
        return;
    // Each library that registers GLib types, and GLib's own two; what they need stays with them.
    keepLibraryOf(reinterpret_cast<const void*>(&pango_cairo_font_map_new_for_font_type));
    keepLibraryOf(reinterpret_cast<const void*>(&pango_fc_font_map_set_config));
    keepLibraryOf(reinterpret_cast<const void*>(&pango_layout_new));
    keepLibraryOf(reinterpret_cast<const void*>(&g_object_unref));
    keepLibraryOf(reinterpret_cast<const void*>(&g_free));
}

} // namespace VSTGUI::Cairo

// keepGLibLibrariesLoaded: the GLib-based libraries under drawing stay loaded for the process, while the
// module itself may be unloaded.
#pragma once

namespace VSTGUI::Cairo
{

/** GLib's type system cannot take a second load of a library that registers types (pango's registration
 *  hangs), yet hosts load, unload and load a module again while scanning. So pango and GLib are marked
 *  never to be unloaded, and the module that pulled them in can go. Once per process; cheap after. */
void keepGLibLibrariesLoaded();

} // namespace VSTGUI::Cairo

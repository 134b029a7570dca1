// Presets taken from a loaded plug-in and applied to one, both halves at once, as a DAW saves and loads them.
#pragma once

#include "hosting/plugin_instance.h"
#include "hosting/preset_file.h"

namespace kiv::host
{

// The processor's getState as 'Comp' and the controller's as 'Cont' (left out when the controller keeps
// no state of its own, kNotImplemented), under the processor's class id. Throws PresetError when a half
// refuses.
Preset capturePreset(PluginInstance& plugin);

// The processor's setState with 'Comp', then the controller's setComponentState with 'Comp' and setState
// with 'Cont' (when the preset has one). A preset of another class is refused before anything is called;
// when the plug-in refuses a call, both halves get back the states they had before and PresetError says
// which call refused. Called on the host's main thread, as a DAW loads a preset; the plug-in may be
// processing meanwhile.
void applyPreset(PluginInstance& plugin, const Preset& preset);

} // namespace kiv::host

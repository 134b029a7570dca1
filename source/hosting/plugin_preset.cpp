// Presets to and from a plug-in's two halves, with the previous state put back when a half refuses one.
#include "hosting/plugin_preset.h"

#include "hosting/class_id_text.h"
#include "hosting/memory_stream.h"

#include <algorithm>
#include <cctype>

namespace kiv::host
{

namespace
{

using Steinberg::tresult;

// Moves a plug-in's state between its two halves and a Preset. capturePreset reads both halves;
// applyPreset first compares the class ids, captures the present state as a fallback, and then
// lets load hand over the new one. When a call is refused, the same load puts the captured state
// back. The state calls go through guarded, so an exception thrown there becomes kInternalError
// and takes the same path as a refusal.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return text;
}

// A plug-in's entry point that throws answers as one that failed.
template <typename Call> tresult guarded(Call call)
{
    try
    {
        return call();
    }
    catch (...)
    {
        return Steinberg::kInternalError;
    }
}

// Names the first call that failed, with its answer. applyPreset tests call, not result.
struct Refusal
{
    const char* call = nullptr; // null: every call answered kResultOk
    tresult result = Steinberg::kResultOk;
};

// Hands the chunks to the halves in host order and stops at the first call that does not answer kResultOk.
Refusal load(PluginInstance& plugin, const std::vector<uint8_t>& component,
             const std::optional<std::vector<uint8_t>>& controller)
{
    MemoryStream componentStream(component);
    tresult r = guarded([&] { return plugin.component()->setState(&componentStream); });
    if (r != Steinberg::kResultOk)
        return {"the processor's setState", r};
    if (!plugin.controller())
        return {};
    // The processor has moved the position by reading; the controller needs the same bytes from
    // the beginning.
    componentStream.rewind();
    r = guarded([&] { return plugin.controller()->setComponentState(&componentStream); });
    if (r != Steinberg::kResultOk)
        return {"the controller's setComponentState", r};
    if (!controller)
        return {};
    MemoryStream controllerStream(*controller);
    r = guarded([&] { return plugin.controller()->setState(&controllerStream); });
    if (r != Steinberg::kResultOk)
        return {"the controller's setState", r};
    return {};
}

} // namespace

Preset capturePreset(PluginInstance& plugin)
{
    if (!plugin.component())
        throw PresetError("there is no processor to take a preset from");
    Preset preset;
    preset.classId = classIdText(plugin.processorClassId());
    MemoryStream component;
    tresult r = guarded([&] { return plugin.component()->getState(&component); });
    if (r != Steinberg::kResultOk)
        throw PresetError("the processor's getState answered " + std::to_string(r));
    preset.componentState = component.copyBytes();
    if (!plugin.controller())
        return preset;
    MemoryStream controller;
    r = guarded([&] { return plugin.controller()->getState(&controller); });
    // kNotImplemented leaves controllerState without a value, which differs from a state of 0
    // bytes: load calls the controller's setState only when there is a value.
    if (r == Steinberg::kResultOk)
        preset.controllerState = controller.copyBytes();
    else if (r != Steinberg::kNotImplemented)
        throw PresetError("the controller's getState answered " + std::to_string(r));
    return preset;
}

void applyPreset(PluginInstance& plugin, const Preset& preset)
{
    const std::string own = classIdText(plugin.processorClassId());
    // Only the preset's digits are upper-cased, so "ab" in a preset can match "AB"; own is taken
    // as classIdText writes it.
    if (upper(preset.classId) != own)
        throw PresetError("the preset is for another plug-in: its class id is " + preset.classId +
                          ", this plug-in's is " + own);
    // Taken before the first setState, because a refusal may come when the processor already holds
    // the new state. If capturing throws, no state has been set yet.
    const Preset before = capturePreset(plugin);
    const Refusal refusal = load(plugin, preset.componentState, preset.controllerState);
    if (!refusal.call)
        return;
    std::string message = std::string("the plug-in refused the preset: ") + refusal.call + " answered " +
                          std::to_string(refusal.result);
    // Runs even when the very first call was refused, since a half may have taken over part of the
    // data before it refused.
    if (load(plugin, before.componentState, before.controllerState).call)
        message += ", and putting its previous state back failed too";
    else
        message += "; nothing of it was applied";
    throw PresetError(message);
}

} // namespace kiv::host

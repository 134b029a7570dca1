// The LV2 plug-in's ports and names: the one table that the plug-in, its UI and its generated description
// read.
#pragma once

#include "framework/param_spec.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace qeb::cc_lissor::lv2
{

// Identifiers that hosts store in sessions: they never change after a release.
inline constexpr const char* kPluginUri = "urn:qeb:cc-lissor";
inline constexpr const char* kUiUri = "urn:qeb:cc-lissor#ui";
inline constexpr const char* kStateChunkUri = "urn:qeb:cc-lissor#processorState";
inline constexpr const char* kStateEditorUri = "urn:qeb:cc-lissor#editorState";
// What the plug-in tells a host that asks for its counters (extension data), for tests and diagnostics.
inline constexpr const char* kCountersUri = "urn:qeb:cc-lissor#counters";

inline constexpr const char* kBinary = "qeb_cc_lissor.so";

enum PortIndex : uint32_t
{
    kMidiInPort = 0,
    kMidiOutPort = 1,
    kFirstControlPort = 2,
};

// A control port: the product parameter it carries and the symbol hosts save it under.
struct ControlPort
{
    const kiv::ParamSpec* spec;
    const char* symbol;
    const char* unitUri; // null when no LV2 unit fits
};

inline constexpr size_t kControlPortCount = 4;
const ControlPort& controlPort(size_t i);
inline constexpr uint32_t kPortCount = kFirstControlPort + kControlPortCount;

// The control port a parameter is on, or none.
std::optional<uint32_t> portOfParameter(Steinberg::Vst::ParamID id);

// A plain value as the normalised value the processor takes: clamped to the range, on the step grid.
double normalizedOfPlain(const kiv::ParamSpec& spec, double plain) noexcept;

// The MIDI output's size in bytes, enough for the most events one block can make.
inline constexpr uint32_t kMaxOutputEvents = 1024;
inline constexpr uint32_t kMidiOutMinimumSize = 16 + kMaxOutputEvents * 24;

} // namespace qeb::cc_lissor::lv2

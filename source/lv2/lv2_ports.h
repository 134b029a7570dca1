// The LV2 plug-in's ports and names: the one table that the plug-in, its UI and its generated description
// read.
#pragma once

#include "framework/param_spec.h"
#include "product/cc_lissor_identity.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace qeb::cc_lissor::lv2
{

// Identifiers that hosts store in sessions, all under the identity's URI: they never change after a release.
inline constexpr const char* kPluginUri = QEB_CC_LISSOR_LV2_URI;
inline constexpr const char* kUiUri = QEB_CC_LISSOR_LV2_URI "#ui";
inline constexpr const char* kStateChunkUri = QEB_CC_LISSOR_LV2_URI "#processorState";
inline constexpr const char* kStateEditorUri = QEB_CC_LISSOR_LV2_URI "#editorState";
// What the plug-in tells a host that asks for its counters (extension data), for tests and diagnostics.
inline constexpr const char* kCountersUri = QEB_CC_LISSOR_LV2_URI "#counters";

inline constexpr const char* kBinary = QEB_CC_LISSOR_BUNDLE_NAME ".so";

enum PortIndex : uint32_t
{
    kMidiInPort = 0,
    kMidiOutPort = 1,
    kFirstControlPort = 2,
};

// A control port: the product parameter it carries and the symbol hosts save it under.
struct ControlPort
{
    const kiv::ParamSpec* param;
    const char* symbol;
    const char* unitUri; // null when no LV2 unit fits
};

inline constexpr size_t kControlPortCount = 4;
const ControlPort& controlPort(size_t i);
inline constexpr uint32_t kPortCount = kFirstControlPort + kControlPortCount;

// The control port a parameter is on, or none.
std::optional<uint32_t> portOfParameter(Steinberg::Vst::ParamID id);

// A plain value as the normalised value the processor takes: clamped to the range, on the step grid.
double normalizedOfPlain(const kiv::ParamSpec& param, double plain) noexcept;

// The MIDI output's size in bytes, enough for the most events one block can make.
inline constexpr uint32_t kMaxOutputEvents = 1024;
inline constexpr uint32_t kMidiOutMinimumSize = 16 + kMaxOutputEvents * 24;

} // namespace qeb::cc_lissor::lv2

// The controller's UI-state chunk "KVUI": version and the editor's UI scale, 16 little-endian bytes.
#pragma once

#include "pluginterfaces/base/ibstream.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

constexpr size_t kUiStateBytes = 16;
constexpr uint32_t kUiStateVersion = 1;

// Writes the chunk in one call; kResultOk only when all 16 bytes were written.
Steinberg::tresult writeUiState(Steinberg::IBStream& stream, double uiScale);

// Reads one chunk; true with the stored factor (not snapped) when it is whole and ours. Otherwise the
// stream goes back to where it was, when its position could be told.
bool readUiState(Steinberg::IBStream& stream, double& uiScale);

} // namespace kiv

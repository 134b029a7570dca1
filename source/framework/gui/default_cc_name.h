// defaultCcName: the built-in short names of the MIDI controller numbers.
#pragma once

#include <cstdint>
#include <string>

namespace kiv::gui
{

// The controller's short name, or "CC <n>" for unnamed numbers and anything outside 0..127.
std::string defaultCcName(int32_t cc);

} // namespace kiv::gui

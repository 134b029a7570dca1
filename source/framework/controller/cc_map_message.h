// The "kiv.cc.map" message: the map rows packed as the binary attribute "rows".
#pragma once

#include "framework/midi_scheme.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstddef>

namespace kiv
{

// Names the message and stores the rows; false when it has no attribute list or refuses the binary.
bool fillCcMapMessage(Steinberg::Vst::IMessage& message, const CcMapRow* rows, size_t count);

} // namespace kiv

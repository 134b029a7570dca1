// The "kiv.cc.map" message: the catch slots' map rows packed as the binary attribute "rows", and its sending.
#pragma once

#include "framework/controller/catch_slots.h"
#include "framework/midi_scheme.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/vst/vstcomponentbase.h"

#include <cstddef>

namespace kiv
{

// Names the message and stores the rows; false when it has no attribute list or refuses the binary.
bool fillCcMapMessage(Steinberg::Vst::IMessage& message, const CcMapRow* rows, size_t count);

// Sends the rows of every assigned slot through the sender's connection and answers what the peer answered;
// kResultFalse when there are no rows, or no message could be made or filled.
Steinberg::tresult sendCcMapMessage(const CatchSlots& slots, const Steinberg::Vst::ComponentBase& sender);

} // namespace kiv

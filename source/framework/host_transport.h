// The transport record built from the host's process context for one block.
#pragma once

#include "framework/transport.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

namespace kiv
{

// Without a context, or without a valid finite tempo above 0, the tempo is lastTempo.
Transport readTransport(const Steinberg::Vst::ProcessContext* context, double lastTempo);

} // namespace kiv

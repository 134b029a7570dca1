// The transport record built from the host's process context for one block.
#pragma once

#include "framework/processor/transport.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <cmath>

namespace kiv
{

// Without a context, or without a valid finite tempo above 0, the tempo is lastTempo. Inline: every
// block reads it.
inline Transport readTransport(const Steinberg::Vst::ProcessContext* context, double lastTempo)
{
    using Steinberg::Vst::ProcessContext;
    Transport t;
    t.tempo = lastTempo;
    if (context == nullptr)
        return t;
    // An infinite tempo would stick as the last valid one; only finite tempi count.
    if ((context->state & ProcessContext::kTempoValid) != 0 && context->tempo > 0.0 &&
        std::isfinite(context->tempo))
        t.tempo = context->tempo;
    if ((context->state & ProcessContext::kTimeSigValid) != 0 && context->timeSigNumerator > 0 &&
        context->timeSigDenominator > 0)
    {
        t.timeSigNumerator = context->timeSigNumerator;
        t.timeSigDenominator = context->timeSigDenominator;
    }
    t.playing = (context->state & ProcessContext::kPlaying) != 0;
    t.projectTimeSamples = context->projectTimeSamples;
    return t;
}

} // namespace kiv

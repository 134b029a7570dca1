// Reading the host's tempo, signature, play state and position for one block.
#include "framework/host_transport.h"

#include <cmath>

namespace kiv
{

using Steinberg::Vst::ProcessContext;

Transport readTransport(const ProcessContext* context, double lastTempo)
{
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

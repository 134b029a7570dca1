// The smoother: channel policy, ramp set-up per event, and the ramp's steps at their sample positions.
#include "product/cc_lissor_processor.h"

#include "product/cc_lissor_ids.h"
#include "product/cc_lissor_params.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qeb::cc_lissor
{

using kiv::MidiEvent;
using kiv::MidiEventKind;

namespace
{

constexpr int32_t kNeverChanged = INT32_MAX;

// Integer part, limited to int32; a NaN (from a nonsensical sample rate) counts as 0 rather than being
// undefined.
int32_t integerPart(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(x);
}

} // namespace

CcLissorProcessor::CcLissorProcessor() : PluginBase(kControllerUid)
{
    registerParams(kParamTable, kParamCount); // a refusal leaves the product with its defaults
    targetCc = integerPart(kTargetCcSpec.defaultValue);
    rampQuarters = integerPart(kRampSpec.defaultValue);
    instantWindow = integerPart(kInstantWindowSpec.defaultValue);
    fastWindowSeconds = kFastWindowSpec.defaultValue;
    samplesPerMillisecond = integerPart(sampleRate / 1000.0);
    fastWindowSamples = fastWindowSeconds * sampleRate;
}

void CcLissorProcessor::onParam(Steinberg::Vst::ParamID id, double normalized)
{
    switch (id)
    {
    case kTargetCcId:
    {
        // Steps due before the change still go out on the old controller number.
        const Steinberg::int32 offset = hub().currentChangeOffset();
        if (offset >= 0)
            advanceRamp(offset - 1);
        targetCc = integerPart(kiv::plainValue(kTargetCcSpec, normalized));
        break;
    }
    case kRampId:
        rampQuarters = integerPart(kiv::plainValue(kRampSpec, normalized));
        break;
    case kFastWindowId:
        fastWindowSeconds = kiv::plainValue(kFastWindowSpec, normalized);
        fastWindowSamples = fastWindowSeconds * sampleRate;
        break;
    case kInstantWindowId:
        instantWindow = integerPart(kiv::plainValue(kInstantWindowSpec, normalized));
        break;
    default:
        break;
    }
}

void CcLissorProcessor::reset()
{
    current = 0;
    target = 0;
    samplesSinceChange = kNeverChanged;
    stepInterval = 0;
    direction = +1;
}

void CcLissorProcessor::setSampleRate(double rate)
{
    sampleRate = rate;
    fastWindowSamples = sampleRate * fastWindowSeconds;
    samplesPerMillisecond = integerPart(sampleRate / 1000.0);
}

// Jumps from one due step to the next instead of visiting every position; the steps, their values and
// positions, and the count of samples since the last change come out as a visit of each position would give.
// Most calls have no step due, so counting is inline and the steps are a call of their own.
inline void CcLissorProcessor::advanceRamp(int32_t lastPosition)
{
    // Positions past the block do not exist; a host event beyond it must not run the ramp on.
    lastPosition = std::min(lastPosition, hub().blockSamples() - 1);
    if (blockPosition > lastPosition)
        return;
    if (current != target && stepsDueBy(lastPosition))
    {
        runSteps(lastPosition);
        if (blockPosition > lastPosition)
            return;
    }
    const int32_t remaining = lastPosition - blockPosition + 1;
    samplesSinceChange =
        samplesSinceChange > kNeverChanged - remaining ? kNeverChanged : samplesSinceChange + remaining;
    blockPosition = lastPosition + 1;
}

// A step is due once samplesSinceChange has reached stepInterval; until then it only counts up.
bool CcLissorProcessor::stepsDueBy(int32_t lastPosition) const
{
    const int32_t wait = std::max(0, stepInterval - std::min(samplesSinceChange, stepInterval));
    return wait <= lastPosition - blockPosition;
}

void CcLissorProcessor::runSteps(int32_t lastPosition)
{
    while (current != target && blockPosition <= lastPosition && stepsDueBy(lastPosition))
    {
        const int32_t p =
            blockPosition + std::max(0, stepInterval - std::min(samplesSinceChange, stepInterval));
        const int32_t next = current + direction;
        current = direction < 0 ? std::max(next, target) : std::min(next, target);
        pushValue(p, current);
        samplesSinceChange = 1; // reset by the step, then counted for position p
        blockPosition = p + 1;
    }
}

void CcLissorProcessor::processBlock(kiv::EventHub& hub, const kiv::Transport& transport)
{
    tempo = transport.tempo;
    blockPosition = 0;
    // Most blocks bring no event and no change: they only run the ramp to the block's end.
    if (hub.hasInput())
        processInput(hub);
    advanceRamp(hub.blockSamples() - 1);
    blockPosition = 0;
}

void CcLissorProcessor::processInput(kiv::EventHub& hub)
{
    while (const MidiEvent* e = hub.next())
    {
        if (e->kind == MidiEventKind::ControlChange && e->data1 == targetCc && e->channel <= 1)
        {
            advanceRamp(e->sampleOffset - 1);
            handleTargetEvent(*e);
            continue;
        }
        // Without a running ramp the positions before the event only count samples, and the next call of
        // advanceRamp counts them as well.
        if (current != target)
            advanceRamp(e->sampleOffset - 1);
        hub.pushOutputEvent(*e);
    }
}

void CcLissorProcessor::handleTargetEvent(const MidiEvent& e)
{
    target = e.value;
    if (e.channel == 1)
    {
        current = e.value;
        samplesSinceChange = 0;
        hub().pushOutputEvent(e);
        return;
    }
    direction = e.value >= current ? +1 : -1;
    const int32_t distance = std::abs(current - target);
    const bool quietSpell = !(static_cast<double>(samplesSinceChange) <= fastWindowSamples); // NaN: quiet
    if (quietSpell)
    {
        if (distance > 0)
            stepInterval = integerPart((sampleRate * 60.0 / tempo) * rampQuarters / distance);
        return;
    }
    if (distance > instantWindow)
    {
        stepInterval = samplesPerMillisecond;
        return;
    }
    current = e.value;
    samplesSinceChange = 0;
    pushValue(e.sampleOffset, e.value);
}

void CcLissorProcessor::pushValue(int32_t sampleOffset, int32_t value)
{
    MidiEvent out;
    out.sampleOffset = sampleOffset;
    out.channel = 0;
    out.kind = MidiEventKind::ControlChange;
    out.data1 = static_cast<uint16_t>(targetCc);
    out.value = static_cast<uint16_t>(value);
    hub().pushOutputEvent(out);
}

} // namespace qeb::cc_lissor

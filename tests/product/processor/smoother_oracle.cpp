// The reference smoother: a literal visit of every sample position, over the whole absolute stream.
#include "smoother_oracle.h"

#include "product/cc_lissor_params.h"

#include <cstdlib>

namespace qeb::cc_lissor::test
{

using kiv::MidiEventKind;

// The fast window starts at five seconds of samples, and a millisecond is cut to whole samples: at
// 44100 Hz that is 220500 and 44, so a fast glide steps every 44 samples.
SmootherOracle::SmootherOracle(double rate, double bpm)
    : fastWindowSamples(5.0 * rate), samplesPerMillisecond(static_cast<int32_t>(rate / 1000.0)),
      sampleRate(rate), tempo(bpm)
{
}

std::vector<Emitted> SmootherOracle::run(const std::vector<Cue>& cues, int64_t total)
{
    for (const Cue& cue : cues)
    {
        // The cues are sorted, so everything after this one lies past the end as well.
        if (cue.at >= total)
            break;
        if (cue.type == Cue::Type::Setting)
        {
            applySetting(cue);
            continue;
        }
        Emitted e{cue.at, MidiEventKind::ControlChange, cue.channel, cue.data1, cue.value};
        if (cue.type == Cue::Type::Note)
            e.kind = cue.value > 0 ? MidiEventKind::NoteOn : MidiEventKind::NoteOff;
        else if (cue.data1 >= 128)
        {
            e.kind = cue.data1 == 128 ? MidiEventKind::ChannelPressure : MidiEventKind::PitchBend;
            e.data1 = cue.value;
            e.value = 0;
        }
        // Only the positions before the event are visited here; its own position comes after all
        // the cues that share it, so a step due there already heads for the newest target.
        advanceTo(cue.at - 1);
        handleEvent(e);
    }
    advanceTo(total - 1);
    return out;
}

void SmootherOracle::applySetting(const Cue& cue)
{
    switch (cue.id)
    {
    case kTargetCcId:
        // Steps due before the change must still go out under the old controller number, which
        // emitValue reads. The other settings need no such catching up, since only handleEvent
        // reads them.
        advanceTo(cue.at - 1);
        targetCc = static_cast<int32_t>(kiv::plainValue(kTargetCcSpec, cue.normalized));
        reset();
        break;
    case kRampId:
        rampQuarters = static_cast<int32_t>(kiv::plainValue(kRampSpec, cue.normalized));
        break;
    case kFastWindowId:
        fastWindowSamples = kiv::plainValue(kFastWindowSpec, cue.normalized) * sampleRate;
        break;
    case kInstantWindowId:
        instantWindow = static_cast<int32_t>(kiv::plainValue(kInstantWindowSpec, cue.normalized));
        break;
    default:
        break;
    }
}

void SmootherOracle::handleEvent(const Emitted& e)
{
    if (e.kind != MidiEventKind::ControlChange || e.data1 != targetCc || e.channel > 1)
    {
        out.push_back(e);
        return;
    }
    target = e.value;
    // A value on channel 1 is passed on and becomes both current and target, which ends a running
    // glide.
    if (e.channel == 1)
    {
        current = e.value;
        samplesSinceChange = 0;
        out.push_back(e);
        return;
    }
    direction = e.value >= current ? +1 : -1;
    const int32_t d = std::abs(current - e.value);
    if (!(static_cast<double>(samplesSinceChange) <= fastWindowSamples)) // a NaN window counts as quiet
    {
        // An unchanged value keeps the old interval and avoids dividing by zero. At 44100 Hz, 120
        // bpm, 4 quarters and a distance of 100, the interval is 88200 / 100 = 882 samples.
        if (d > 0)
        {
            const double q = (sampleRate * 60.0 / tempo) * rampQuarters / d;
            stepInterval = q >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(q);
        }
    }
    else if (d > instantWindow)
        stepInterval = samplesPerMillisecond;
    else
    {
        // With the default instant window of 20, a distance of 20 jumps here and 21 glides.
        current = e.value;
        samplesSinceChange = 0;
        emitValue(e.at, e.value);
    }
}

void SmootherOracle::advanceTo(int64_t lastPosition)
{
    while (position <= lastPosition)
    {
        const int64_t p = position++;
        // The wait counts from the last change, not from the new target, so after a long rest the
        // first step falls on the event's own position.
        if (current != target && samplesSinceChange >= stepInterval)
        {
            const int32_t n = current + direction;
            current = direction < 0 ? (n > target ? n : target) : (n < target ? n : target);
            emitValue(p, current);
            samplesSinceChange = 0;
        }
        // The count stops at its maximum instead of overflowing, and still reads as a long quiet
        // time.
        if (samplesSinceChange < INT32_MAX)
            ++samplesSinceChange;
    }
}

void SmootherOracle::emitValue(int64_t at, int32_t value)
{
    out.push_back(Emitted::cc(at, 0, static_cast<uint16_t>(targetCc), static_cast<uint16_t>(value)));
}

void SmootherOracle::reset()
{
    current = 0;
    target = 0;
    samplesSinceChange = INT32_MAX;
    stepInterval = 0;
    direction = +1;
}

} // namespace qeb::cc_lissor::test

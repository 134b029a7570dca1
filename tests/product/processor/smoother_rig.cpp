// The smoother tests' host: queues cues into blocks as hidden-parameter points, product parameter points and
// host events, runs the processor, and reads the output event list back on the absolute clock.
#include "smoother_rig.h"

#include "product/cc_lissor_processor.h"

#include "hosting/events.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qeb::cc_lissor::test
{

using kiv::MidiEventKind;
using Steinberg::kResultOk;
using Steinberg::Vst::Event;

// Setup failures here are recorded by EXPECT without stopping construction, so a test goes on and
// may report further failures.
SmootherRig::SmootherRig(double sampleRate)
{
    processor = new CcLissorProcessor();
    EXPECT_EQ(processor->initialize(&hostApp), kResultOk);
    start(sampleRate);
    block.setTempo(120.0);
}

// Undoes the constructor in reverse: processing and activity end before terminate, and release
// then gives up the reference that new created.
SmootherRig::~SmootherRig()
{
    stop();
    processor->terminate();
    processor->release();
}

// The rate goes through unchecked, which lets tests hand the processor NaN, zero or negative
// rates.
void SmootherRig::start(double sampleRate)
{
    // The processor is promised blocks of at most kMaxBlock samples, so no size given to runBlock
    // may exceed it.
    Steinberg::Vst::ProcessSetup setup{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, kMaxBlock,
                                       sampleRate};
    EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
    EXPECT_EQ(processor->setActive(true), kResultOk);
    processor->setProcessing(true);
    block.setSampleRate(sampleRate);
}

void SmootherRig::stop()
{
    processor->setProcessing(false);
    processor->setActive(false);
}

// The clock, the pending cues and the collected output carry on across the change; positions keep
// counting samples, whatever the rate.
void SmootherRig::changeSampleRate(double sampleRate)
{
    stop();
    start(sampleRate);
}

void SmootherRig::add(const Cue& cue)
{
    EXPECT_GE(cue.at, clock) << "a cue before the current block";
    // Comparing with the last cue alone is enough to notice disorder. Cues at equal positions
    // leave the flag set, so they keep the order they were added in unless a later cue forces a
    // sort.
    if (!pending.empty() && cue.at < pending.back().at)
        sorted = false;
    pending.push_back(cue);
}

void SmootherRig::add(std::initializer_list<Cue> cues)
{
    for (const Cue& cue : cues)
        add(cue);
}

void SmootherRig::setTempo(double bpm)
{
    // Brings the context back first, in case removeContext took it away.
    block.restoreContext();
    block.setTempo(bpm);
}

void SmootherRig::clearTempo()
{
    block.restoreContext();
    block.clearTempo();
}

void SmootherRig::removeContext()
{
    block.removeContext();
}

void SmootherRig::runUntil(int64_t end, int32_t blockSize)
{
    const int32_t sizes[] = {blockSize};
    runUntil(end, sizes);
}

void SmootherRig::runUntil(int64_t end, std::span<const int32_t> sizes)
{
    // Sizes must be non-empty and positive, or the modulo fails or the clock stands still. Running
    // from 0 to 1000 with size 512 gives blocks of 512 and 488.
    for (size_t i = 0; clock < end; i = (i + 1) % sizes.size())
        runBlock(static_cast<int32_t>(std::min<int64_t>(sizes[i], end - clock)));
}

void SmootherRig::runBlock(int32_t size, const std::function<void(kiv::host::ProcessBlock&)>& extra)
{
    // Sorts only the cues not yet delivered; those before nextCue stay in place so that the index
    // remains valid.
    if (!sorted)
    {
        std::vector<Cue> rest(pending.begin() + static_cast<std::ptrdiff_t>(nextCue), pending.end());
        sortCues(rest);
        pending.resize(nextCue);
        pending.insert(pending.end(), rest.begin(), rest.end());
        sorted = true;
    }
    block.prepare(size);
    const int64_t end = clock + size;
    // The block covers clock up to but not including end. With clock 512 and size 512, a cue at
    // 1000 gets offset 488, while one at 1024 waits for the next block and gets offset 0.
    for (; nextCue < pending.size() && pending[nextCue].at < end; ++nextCue)
    {
        const Cue& cue = pending[nextCue];
        const auto offset = static_cast<int32_t>(cue.at - clock);
        bool added = true;
        switch (cue.type)
        {
        case Cue::Type::Setting:
            added = block.inputParameterChanges().addPoint(cue.id, offset, cue.normalized) == kResultOk;
            break;
        case Cue::Type::Controller:
            added = block.inputParameterChanges().addPoint(thruParamId(cue.data1, cue.channel), offset,
                                                           thruValue(cue.data1, cue.value)) == kResultOk;
            break;
        case Cue::Type::Note:
        {
            const auto pitch = static_cast<Steinberg::int16>(cue.data1);
            const Event e = cue.value > 0
                                ? kiv::host::noteOnEvent(offset, cue.channel, pitch, cue.value / 127.f)
                                : kiv::host::noteOffEvent(offset, cue.channel, pitch);
            added = block.inputEvents().add(e) == kResultOk;
            break;
        }
        }
        // A refused cue fails the test but still counts as delivered; it is not retried.
        EXPECT_TRUE(added) << "the host's lists are full";
    }
    if (extra)
        extra(block);
    EXPECT_EQ(processor->process(block.data()), kResultOk);
    // Must run before the clock advances, because output offsets count from the start of this
    // block.
    collectOutputs();
    clock = end;
}

void SmootherRig::collectOutputs()
{
    // Reverses the division by 127 with rounding, so a float slightly below a whole velocity
    // doesn't drop to the next lower one: 100 / 127 comes back as 100.
    const auto velocity = [](float v) { return static_cast<uint16_t>(std::trunc(v * 127.f + 0.5f)); };
    for (const Event& e : block.outputEvents().all())
    {
        Emitted m;
        m.at = clock + e.sampleOffset;
        switch (e.type)
        {
        case Event::kNoteOnEvent:
            m = {m.at, MidiEventKind::NoteOn, static_cast<uint8_t>(e.noteOn.channel),
                 static_cast<uint16_t>(e.noteOn.pitch), velocity(e.noteOn.velocity)};
            break;
        case Event::kNoteOffEvent:
            m = {m.at, MidiEventKind::NoteOff, static_cast<uint8_t>(e.noteOff.channel),
                 static_cast<uint16_t>(e.noteOff.pitch), velocity(e.noteOff.velocity)};
            break;
        case Event::kLegacyMIDICCOutEvent:
        {
            const auto& cc = e.midiCCOut;
            // For pitch bend this is only the low seven bits, with value2 holding the high seven:
            // 8192 arrives as 0 and 64, and 64 << 7 restores it. Bend, pressure and program values
            // end up in data1, leaving value at 0.
            const auto value = static_cast<uint16_t>(cc.value);
            m.channel = static_cast<uint8_t>(cc.channel);
            if (cc.controlNumber < 128)
                m = {m.at, MidiEventKind::ControlChange, m.channel, cc.controlNumber, value};
            else if (cc.controlNumber == Steinberg::Vst::kAfterTouch)
                m = {m.at, MidiEventKind::ChannelPressure, m.channel, value, 0};
            else if (cc.controlNumber == Steinberg::Vst::kPitchBend)
                m = {m.at, MidiEventKind::PitchBend, m.channel,
                     static_cast<uint16_t>(value | (static_cast<uint16_t>(cc.value2) << 7)), 0};
            else
                m = {m.at, MidiEventKind::ProgramChange, m.channel, value, 0};
            break;
        }
        default:
            ADD_FAILURE() << "unexpected output event type " << e.type;
            // Moves on to the next event, so an unknown type is reported but never recorded.
            continue;
        }
        // Events are kept in the order the processor listed them, not sorted by position, so
        // comparisons also check the order within one position.
        out.push_back(m);
    }
}

std::vector<Emitted> SmootherRig::emittedCc(uint16_t controller, uint8_t channel) const
{
    std::vector<Emitted> picked;
    for (const Emitted& e : out)
        if (e.kind == MidiEventKind::ControlChange && e.data1 == controller && e.channel == channel)
            picked.push_back(e);
    return picked;
}

} // namespace qeb::cc_lissor::test

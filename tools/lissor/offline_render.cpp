// renderOffline: the host side of an offline rendering, with MIDI controllers delivered through the mapping.
#include "lissor/offline_render.h"

#include "host/events.h"
#include "host/process_block.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kiv::lissor
{

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr int kSources = 130; // controllers 0..127, channel pressure, pitch bend

// The parameter of every (channel, source), asked once as hosts do when the plug-in loads.
class MappingTable
{
public:
    explicit MappingTable(IEditController* controller)
    {
        FUnknownPtr<IMidiMapping> mapping(controller);
        for (int channel = 0; channel < 16; ++channel)
            for (int source = 0; source < kSources; ++source)
            {
                ParamID id = 0;
                if (mapping &&
                    mapping->getMidiControllerAssignment(0, static_cast<int16>(channel),
                                                         static_cast<CtrlNumber>(source), id) == kResultOk)
                    ids[channel][source] = id;
            }
    }
    std::optional<ParamID> find(int channel, int source) const
    {
        if (channel < 0 || channel > 15 || source < 0 || source >= kSources)
            return std::nullopt;
        return ids[channel][source];
    }

private:
    std::array<std::array<std::optional<ParamID>, kSources>, 16> ids{};
};

// Adds one input message to the block; false when a host could not hand it over.
bool deliver(const MidiMessage& m, int32 offset, const MappingTable& mapping, host::ProcessBlock& block)
{
    auto point = [&](int source, double value)
    {
        const auto id = mapping.find(m.channel, source);
        return id && block.inputParameterChanges().addPoint(*id, offset, value) == kResultOk;
    };
    const auto channel = static_cast<int16>(m.channel);
    switch (m.kind)
    {
    case MidiKind::ControlChange:
        return point(m.data1, m.data2 / 127.0);
    case MidiKind::ChannelPressure:
        return point(ControllerNumbers::kAfterTouch, m.data2 / 127.0);
    case MidiKind::PitchBend:
        return point(ControllerNumbers::kPitchBend, m.data1 / 16383.0);
    case MidiKind::NoteOn:
        return block.inputEvents().add(host::noteOnEvent(offset, channel, static_cast<int16>(m.data1),
                                                         static_cast<float>(m.data2) / 127.f)) == kResultOk;
    case MidiKind::NoteOff:
        return block.inputEvents().add(host::noteOffEvent(offset, channel, static_cast<int16>(m.data1),
                                                          static_cast<float>(m.data2) / 127.f)) == kResultOk;
    case MidiKind::PolyPressure:
        return block.inputEvents().add(host::polyPressureEvent(offset, channel, static_cast<int16>(m.data1),
                                                               static_cast<float>(m.data2) / 127.f)) ==
               kResultOk;
    case MidiKind::ProgramChange:
        return false; // VST 3 has no program-change event for a host to send
    }
    return false;
}

int velocity7(float v)
{
    return std::clamp(static_cast<int>(std::floor(v * 127.f + 0.5f)), 0, 127);
}

std::optional<MidiMessage> received(const Event& e, int64_t sample, double rate)
{
    MidiMessage m;
    m.sample = sample;
    m.seconds = static_cast<double>(sample) / rate;
    switch (e.type)
    {
    case Event::kNoteOnEvent:
        m.kind = MidiKind::NoteOn;
        m.channel = e.noteOn.channel;
        m.data1 = e.noteOn.pitch;
        m.data2 = velocity7(e.noteOn.velocity);
        return m;
    case Event::kNoteOffEvent:
        m.kind = MidiKind::NoteOff;
        m.channel = e.noteOff.channel;
        m.data1 = e.noteOff.pitch;
        m.data2 = velocity7(e.noteOff.velocity);
        return m;
    case Event::kPolyPressureEvent:
        m.kind = MidiKind::PolyPressure;
        m.channel = e.polyPressure.channel;
        m.data1 = e.polyPressure.pitch;
        m.data2 = velocity7(e.polyPressure.pressure);
        return m;
    case Event::kLegacyMIDICCOutEvent:
    {
        const LegacyMIDICCOutEvent& cc = e.midiCCOut;
        m.channel = cc.channel;
        if (cc.controlNumber <= 127)
        {
            m.kind = MidiKind::ControlChange;
            m.data1 = cc.controlNumber;
            m.data2 = cc.value;
        }
        else if (cc.controlNumber == ControllerNumbers::kAfterTouch)
        {
            m.kind = MidiKind::ChannelPressure;
            m.data2 = cc.value;
        }
        else if (cc.controlNumber == ControllerNumbers::kPitchBend)
        {
            m.kind = MidiKind::PitchBend;
            m.data1 = (cc.value & 0x7F) | ((cc.value2 & 0x7F) << 7);
        }
        else if (cc.controlNumber == ControllerNumbers::kCtrlProgramChange)
        {
            m.kind = MidiKind::ProgramChange;
            m.data1 = cc.value;
        }
        else if (cc.controlNumber == ControllerNumbers::kCtrlPolyPressure)
        {
            m.kind = MidiKind::PolyPressure;
            m.data1 = cc.value;
            m.data2 = cc.value2;
        }
        else
            return std::nullopt;
        return m;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

RenderResult renderOffline(host::PluginInstance& plugin, const MidiSequence& input,
                           const RenderOptions& options)
{
    RenderResult result;
    const double rate = options.sampleRate;
    const int32 blockSize = std::max<int32>(1, options.blockSize);
    result.input = input;
    for (MidiMessage& m : result.input.messages)
        m.sample = std::max<int64_t>(0, std::llround(m.seconds * rate));
    std::stable_sort(result.input.messages.begin(), result.input.messages.end(),
                     [](const MidiMessage& a, const MidiMessage& b) { return a.sample < b.sample; });
    result.output.tempi = input.tempi;
    result.samples = std::llround((input.durationSeconds + std::max(0.0, options.tailSeconds)) * rate);
    for (const MidiMessage& m : result.input.messages)
        result.samples = std::max(result.samples, m.sample + 1);
    result.output.durationSeconds = static_cast<double>(result.samples) / rate;

    const MappingTable mapping(plugin.controller());
    host::ProcessBlock block(blockSize);
    block.setSampleRate(rate);
    block.setPlaying(true);
    size_t next = 0;
    for (int64_t start = 0; start < result.samples; start += blockSize)
    {
        const auto n = static_cast<int32>(std::min<int64_t>(blockSize, result.samples - start));
        block.prepare(n);
        block.setProjectTimeSamples(start);
        block.setTempo(input.tempoAt(static_cast<double>(start) / rate));
        if (start == 0)
            for (const auto& [id, value] : options.parameters)
            {
                block.inputParameterChanges().addPoint(id, 0, value);
                if (plugin.controller())
                    plugin.controller()->setParamNormalized(id, value);
            }
        for (; next < result.input.messages.size() && result.input.messages[next].sample < start + n; ++next)
        {
            const MidiMessage& m = result.input.messages[next];
            if (!deliver(m, static_cast<int32>(m.sample - start), mapping, block))
                ++result.unplayable;
        }
        plugin.process(block);
        for (const Event& e : block.outputEvents().all())
            if (auto m = received(e, start + std::clamp<int32>(e.sampleOffset, 0, n - 1), rate))
                result.output.messages.push_back(*m);
    }
    return result;
}

} // namespace kiv::lissor

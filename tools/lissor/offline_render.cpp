// renderOffline: the host side of an offline rendering, with MIDI controllers delivered through the mapping.
#include "lissor/offline_render.h"

#include "hosting/midi_delivery.h"
#include "hosting/midi_intake.h"
#include "hosting/process_block.h"

#include <algorithm>
#include <cmath>

namespace kiv::lissor
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Converts input times to sample positions, sorts the messages by them and fixes the render's
// length before the first block runs. Each pass of the loop then loads one reused ProcessBlock
// with position, tempo and due messages, lets the plug-in process it and collects the output
// events. A single index walks the messages forward across blocks, which works only because they
// are sorted.
RenderResult renderOffline(host::PluginInstance& plugin, const host::MidiSequence& input,
                           const RenderOptions& options)
{
    RenderResult result;
    const double rate = options.sampleRate;
    const int32 blockSize = std::max<int32>(1, options.blockSize);
    result.input = input;
    for (host::MidiMessage& m : result.input.messages)
        m.sample = std::max<int64_t>(0, std::llround(m.seconds * rate));
    // Stable, so that messages rounded to the same sample keep their input order.
    std::stable_sort(result.input.messages.begin(), result.input.messages.end(),
                     [](const host::MidiMessage& a, const host::MidiMessage& b)
                     { return a.sample < b.sample; });
    result.output.tempi = input.tempi;
    result.samples = std::llround((input.durationSeconds + std::max(0.0, options.tailSeconds)) * rate);
    // Without a tail, a message at 1 s and 44100 Hz sits at sample 44100, one past the rounded
    // length; the render grows to 44101 samples so that the loop still reaches it.
    for (const host::MidiMessage& m : result.input.messages)
        result.samples = std::max(result.samples, m.sample + 1);
    result.output.durationSeconds = static_cast<double>(result.samples) / rate;

    host::ProcessBlock block(blockSize);
    host::MidiIntake intake(host::MidiMappingTable(plugin.controller()), block);
    block.setSampleRate(rate);
    block.setPlaying(true);
    size_t next = 0;
    for (int64_t start = 0; start < result.samples; start += blockSize)
    {
        // The last block may be shorter: 1000 samples in blocks of 512 run as 512 and 488.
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
        // Earlier blocks took everything before `start`, so the offsets passed on lie between 0
        // and n - 1.
        for (; next < result.input.messages.size() && result.input.messages[next].sample < start + n; ++next)
        {
            const host::MidiMessage& m = result.input.messages[next];
            if (!intake.deliver(m, static_cast<int32>(m.sample - start)))
                ++result.unplayable;
        }
        plugin.process(block);
        // Offsets outside the block are pulled to its edge before conversion.
        for (const Event& e : block.outputEvents().all())
            if (auto m = host::receivedMessage(e, start + std::clamp<int32>(e.sampleOffset, 0, n - 1), rate))
                result.output.messages.push_back(*m);
        if (options.progress)
            options.progress(static_cast<double>(start + n) / rate, result.output.durationSeconds);
    }
    return result;
}

} // namespace kiv::lissor

// LiveEngine: one period of MIDI through the plug-in, delivered and read back as an offline rendering does.
#include "live/live_engine.h"

#include "host/allocation_counter.h"
#include "hosting/midi_bytes.h"
#include "hosting/midi_delivery.h"

#include <algorithm>
#include <thread>

namespace kiv::live
{

using Steinberg::int32;

LiveEngine::LiveEngine(host::PluginInstance& plugin, EditQueue& edits, double sampleRate)
    : plugin(plugin), edits(edits), mapping(plugin.controller()), block(kMaxBlock), rate(sampleRate)
{
    block.setSampleRate(sampleRate);
    block.setPlaying(true);
}

void LiveEngine::runPeriod(const MidiInput& input, MidiOutput& output, uint32_t frames,
                           const PeriodTempo& tempo) noexcept
{
    const host::AllocationCounter counter;
    tally.periods.fetch_add(1, std::memory_order_relaxed);
    // Never waits: while the plug-in is being set up again, its MIDI goes through as it came.
    if (busy.exchange(true, std::memory_order_acquire))
    {
        passThrough(input, output);
        tally.passedThrough.fetch_add(1, std::memory_order_relaxed);
    }
    else
    {
        process(input, output, frames, tempo);
        busy.store(false, std::memory_order_release);
    }
    tally.allocations.fetch_add(counter.count(), std::memory_order_relaxed);
}

void LiveEngine::process(const MidiInput& input, MidiOutput& output, uint32_t frames,
                         const PeriodTempo& tempo) noexcept
{
    const uint32_t events = input.count();
    uint32_t next = 0;
    for (uint32_t start = 0; start < frames; start += kMaxBlock)
    {
        const auto n = static_cast<int32>(std::min<uint32_t>(kMaxBlock, frames - start));
        block.prepare(n);
        block.setProjectTimeSamples(position);
        block.setTempo(tempo.bpm);
        block.setTimeSignature(tempo.numerator, tempo.denominator);
        if (start == 0)
            for (ParameterEdit edit; edits.pop(edit);)
                if (block.inputParameterChanges().addPoint(edit.id, 0, edit.value) != Steinberg::kResultOk)
                    tally.lost.fetch_add(1, std::memory_order_relaxed);
        for (; next < events; ++next)
        {
            uint32_t frame = 0;
            const uint8_t* bytes = nullptr;
            size_t size = 0;
            if (!input.event(next, frame, bytes, size))
                continue;
            if (frame >= start + static_cast<uint32_t>(n))
                break;
            const auto message = lissor::parseMidiBytes(bytes, size);
            if (!message ||
                !lissor::deliverMessage(*message, static_cast<int32>(frame - start), mapping, block))
                tally.unplayable.fetch_add(1, std::memory_order_relaxed);
        }
        plugin.process(block);
        for (const Steinberg::Vst::Event& e : block.outputEvents().all())
        {
            const int32 offset = std::clamp<int32>(e.sampleOffset, 0, n - 1);
            const auto message =
                lissor::receivedMessage(e, position + offset, rate.load(std::memory_order_relaxed));
            if (!message)
                continue;
            uint8_t bytes[3];
            const size_t size = lissor::encodeMidiBytes(*message, bytes);
            if (!output.write(start + static_cast<uint32_t>(offset), bytes, size))
                tally.lost.fetch_add(1, std::memory_order_relaxed);
        }
        position += n;
    }
}

void LiveEngine::passThrough(const MidiInput& input, MidiOutput& output) noexcept
{
    const uint32_t events = input.count();
    for (uint32_t i = 0; i < events; ++i)
    {
        uint32_t frame = 0;
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        if (input.event(i, frame, bytes, size) && !output.write(frame, bytes, size))
            tally.lost.fetch_add(1, std::memory_order_relaxed);
    }
}

Steinberg::tresult LiveEngine::changeSampleRate(double sampleRate)
{
    while (busy.exchange(true, std::memory_order_acquire))
        std::this_thread::yield();
    const Steinberg::tresult result = plugin.restart(sampleRate);
    rate.store(sampleRate);
    block.setSampleRate(sampleRate);
    busy.store(false, std::memory_order_release);
    return result;
}

} // namespace kiv::live

// LiveEngine: one period of MIDI through the plug-in, delivered and read back as an offline rendering does.
#include "live/live_engine.h"

#include "host/allocation_counter.h"
#include "hosting/midi_delivery.h"

#include <algorithm>
#include <thread>

namespace kiv::live
{

using Steinberg::int32;

namespace
{
// Every parameter of the plug-in may change in one block: a sequencer's reset sends all controllers at once.
host::ChangeCapacity changeCapacity(host::PluginInstance& plugin)
{
    const int32 parameters = plugin.controller() != nullptr ? plugin.controller()->getParameterCount() : 0;
    return {std::max(parameters, host::ParameterChanges::kDefaultQueues), LiveEngine::kPointsPerParameter};
}
} // namespace

LiveEngine::LiveEngine(host::PluginInstance& plugin, EditQueue& edits, double sampleRate)
    : plugin(plugin), edits(edits), block(kMaxBlock, Steinberg::Vst::kSample32, 2, 2, changeCapacity(plugin)),
      intake(host::MidiMappingTable(plugin.controller()), block), rate(sampleRate)
{
    block.setSampleRate(sampleRate);
    block.setPlaying(true);
    held.reserve(kMaxHeld);
}

void LiveEngine::runPeriod(const MidiInput& input, MidiOutput& output, uint32_t frames,
                           const PeriodTempo& tempo) noexcept
{
    const host::AllocationCounter counter;
    tally.periods.fetch_add(1, std::memory_order_relaxed);
    const int state = closing.load(std::memory_order_acquire);
    if (state == kClosed)
        return; // the output was closed: nothing more leaves
    // Never waits: while the plug-in is being set up again, its MIDI goes through as it came. Once a
    // restart's settling period ran, the plug-in is not asked again before the restart, or its ramps would go
    // on.
    if (state == kSettled || busy.exchange(true, std::memory_order_acquire))
    {
        passThrough(input, output);
        tally.passedThrough.fetch_add(1, std::memory_order_relaxed);
    }
    else
    {
        if (processing)
            process(input, output, frames, tempo);
        else
            passThrough(input, output);
        busy.store(false, std::memory_order_release);
    }
    if (state == kAsked || state == kSettleAsked)
    {
        const auto ending =
            state == kAsked ? SoundingState::Ending::kEverything : SoundingState::Ending::kControllers;
        tally.lost.fetch_add(sounding.close(output, frames > 0 ? frames - 1 : 0, ending),
                             std::memory_order_relaxed);
        closing.store(state == kAsked ? kClosed : kSettled, std::memory_order_release);
    }
    tally.allocations.fetch_add(counter.count(), std::memory_order_relaxed);
}

bool LiveEngine::write(MidiOutput& output, uint32_t frame, const uint8_t* bytes, size_t size) noexcept
{
    if (!output.write(frame, bytes, size))
    {
        tally.lost.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    sounding.sent(bytes, size);
    return true;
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
        held.clear();
        for (; next < events; ++next)
        {
            uint32_t frame = 0;
            const uint8_t* bytes = nullptr;
            size_t size = 0;
            if (!input.event(next, frame, bytes, size))
                continue;
            if (frame >= start + static_cast<uint32_t>(n))
                break;
            sounding.heard(bytes, size);
            if (intake.deliverBytes(bytes, size, static_cast<int32>(frame - start)))
                continue;
            // A MIDI tool passes on what it does not process.
            tally.unplayable.fetch_add(1, std::memory_order_relaxed);
            if (held.size() < held.capacity())
                held.push_back(next);
            else
                tally.lost.fetch_add(1, std::memory_order_relaxed);
        }
        plugin.process(block);
        size_t nextHeld = 0;
        const size_t heldCount = held.size(); // usually none
        // The held input events up to a frame, before the plug-in's output at that frame.
        const auto passHeldUpTo = [&](uint32_t until)
        {
            for (; nextHeld < heldCount; ++nextHeld)
            {
                uint32_t frame = 0;
                const uint8_t* bytes = nullptr;
                size_t size = 0;
                input.event(held[nextHeld], frame, bytes, size);
                if (frame > until)
                    return;
                write(output, frame, bytes, size);
            }
        };
        for (const Steinberg::Vst::Event& e : block.outputEvents().all())
        {
            const int32 offset = std::clamp<int32>(e.sampleOffset, 0, n - 1);
            uint8_t bytes[3];
            const size_t size = host::midiBytesOf(e, bytes);
            if (size == 0)
                continue;
            passHeldUpTo(start + static_cast<uint32_t>(offset));
            write(output, start + static_cast<uint32_t>(offset), bytes, size);
        }
        passHeldUpTo(UINT32_MAX);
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
        if (!input.event(i, frame, bytes, size))
            continue;
        sounding.heard(bytes, size);
        write(output, frame, bytes, size);
    }
}

Steinberg::tresult LiveEngine::changeSampleRate(double sampleRate)
{
    awaitPeriod(kSettleAsked, kSettled, std::chrono::milliseconds(500));
    while (busy.exchange(true, std::memory_order_acquire))
        std::this_thread::yield();
    const Steinberg::tresult result = plugin.restart(sampleRate);
    processing = result == Steinberg::kResultOk;
    rate.store(sampleRate);
    block.setSampleRate(sampleRate);
    busy.store(false, std::memory_order_release);
    // Reopens unless a closing was asked meanwhile, which stands.
    int settled = kSettled;
    closing.compare_exchange_strong(settled, kOpen, std::memory_order_acq_rel);
    return result;
}

bool LiveEngine::finish(std::chrono::milliseconds timeout)
{
    return awaitPeriod(kAsked, kClosed, timeout);
}

// Asks the callback for a period of closing events and waits until it ran; a closing asked already stands.
bool LiveEngine::awaitPeriod(Closing asked, Closing until, std::chrono::milliseconds timeout)
{
    // A closing may also be asked while a restart has settled the ramps.
    int open = kOpen;
    if (!closing.compare_exchange_strong(open, asked, std::memory_order_acq_rel) && open != asked &&
        !(asked == kAsked && open == kSettled &&
          closing.compare_exchange_strong(open, asked, std::memory_order_acq_rel)))
        return open == until;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (closing.load(std::memory_order_acquire) != until && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (closing.load(std::memory_order_acquire) == until)
        return true;
    // No period ran (the server stopped calling): take the request back unless the callback took it now.
    int pending = asked;
    closing.compare_exchange_strong(pending, kOpen, std::memory_order_acq_rel);
    return pending != asked && closing.load(std::memory_order_acquire) == until;
}

} // namespace kiv::live

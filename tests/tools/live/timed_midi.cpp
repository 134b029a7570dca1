// The JACK tests' MIDI conversions, their offline reference and their wait.
#include "timed_midi.h"

#include "hosting/midi_bytes.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"

#include <thread>

namespace kiv::live_test
{

using kiv::host::MidiKind;
using kiv::host::MidiMessage;

// Leaves seconds unset: the frame is the time here, and renderedAtServerClock() derives seconds
// from it.
MidiMessage at(int64_t frame, MidiKind kind, int channel, int data1, int data2)
{
    MidiMessage m;
    m.sample = frame;
    m.kind = kind;
    m.channel = channel;
    m.data1 = data1;
    m.data2 = data2;
    return m;
}

std::vector<TimedMidi> asPortEvents(const std::vector<MidiMessage>& messages)
{
    std::vector<TimedMidi> events;
    for (const MidiMessage& m : messages)
    {
        TimedMidi t;
        t.frame = m.sample;
        // The encoder fills t.bytes and returns the length, which asMessages() later hands to the
        // parser.
        t.size = static_cast<uint8_t>(kiv::host::encodeMidiBytes(m, t.bytes.data()));
        events.push_back(t);
    }
    return events;
}

std::vector<MidiMessage> asMessages(const std::vector<TimedMidi>& events)
{
    std::vector<MidiMessage> messages;
    // Events that don't parse are left out, so the result can be shorter than the recording.
    for (const TimedMidi& t : events)
        if (auto m = kiv::host::parseMidiBytes(t.bytes.data(), t.size))
        {
            // The bytes hold no time, so the frame comes from the event.
            m->sample = t.frame;
            messages.push_back(*m);
        }
    return messages;
}

std::vector<MidiMessage> withoutSeconds(std::vector<MidiMessage> messages)
{
    // Recorded events are timed by frame alone, so seconds must not count when a rendering is
    // compared with them.
    for (MidiMessage& m : messages)
        m.seconds = 0;
    return messages;
}

kiv::lissor::RenderResult renderedAtServerClock(const std::string& modulePath,
                                                const std::vector<MidiMessage>& messages, double rate,
                                                int32_t period, double tailSeconds)
{
    kiv::host::MidiSequence input;
    for (MidiMessage m : messages)
    {
        // The rendering gets its input timed in seconds, with -1 for the frame: at 48000 Hz, frame
        // 24000 becomes 0.5.
        m.seconds = static_cast<double>(m.sample) / rate;
        m.sample = -1;
        input.messages.push_back(m);
    }
    // Needs at least one message, with the latest at the end; frame 150000 at 48000 Hz gives 3.125
    // seconds, and the tail is passed separately.
    input.durationSeconds = input.messages.back().seconds;
    // Declared before the plug-in made from its factory, so it is destroyed after it.
    kiv::host::PluginModule module(modulePath);
    kiv::host::InstanceSetup setup;
    setup.sampleRate = rate;
    // The same period is the block size below, so the plug-in is set up for the blocks it is asked
    // to render.
    setup.maxSamplesPerBlock = period;
    kiv::host::PluginInstance plugin(module.factory(), setup);
    kiv::lissor::RenderOptions options;
    options.sampleRate = rate;
    options.blockSize = period;
    options.tailSeconds = tailSeconds;
    return kiv::lissor::renderOffline(plugin, input, options);
}

bool waitFor(const std::function<bool()>& done, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asked again so that a condition met during the last sleep counts; done() therefore has to
    // bear repeated calls, even after it has held.
    return done();
}

} // namespace kiv::live_test

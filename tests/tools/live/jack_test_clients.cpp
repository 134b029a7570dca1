// The tests' MIDI sender and recorder on the JACK server.
#include "jack_test_clients.h"

#include <jack/midiport.h>

#include <algorithm>

namespace kiv::live_test
{

// Each client owns one JACK connection and one MIDI port, and onProcess hands every period's port
// buffer to the derived class's period(). The sender writes the events that fall in the period and
// then advances its frame count; the recorder reads that count to time what arrives. Lists and
// counts pass between the test's thread and JACK's through atomics, without locks. If opening or
// registering fails, activate() does nothing and ok() stays false.
TestClient::TestClient(const std::string& name, bool output)
{
    jack_status_t status{};
    jack = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (jack == nullptr)
        return;
    port = jack_port_register(jack, output ? "out" : "in", JACK_DEFAULT_MIDI_TYPE,
                              output ? JackPortIsOutput : JackPortIsInput, 0);
}

TestClient::~TestClient()
{
    if (jack != nullptr)
        jack_client_close(jack);
}

// Called by the most derived constructor, so that the callback never meets a half-made object.
void TestClient::activate()
{
    if (jack == nullptr || port == nullptr)
        return;
    // JACK takes a process callback only while the client is inactive, so this comes before
    // jack_activate.
    jack_set_process_callback(jack, onProcess, this);
    active = jack_activate(jack) == 0;
}

std::string TestClient::portName() const
{
    return port != nullptr ? jack_port_name(port) : "";
}

int TestClient::onProcess(jack_nframes_t frames, void* self) noexcept
{
    auto& client = *static_cast<TestClient*>(self);
    client.period(frames, jack_port_get_buffer(client.port, frames));
    return 0;
}

MidiSender::~MidiSender()
{
    // The callback must stop before this class's members go: the base destructor closes the client
    // only after they are destroyed, when period() is pure virtual again.
    if (jack != nullptr)
        jack_deactivate(jack);
}

void MidiSender::play(std::vector<TimedMidi> list)
{
    // period() walks the list once, forwards, and JACK wants events written in time order. The
    // stable sort keeps events of the same frame in the order given.
    std::stable_sort(list.begin(), list.end(),
                     [](const TimedMidi& a, const TimedMidi& b) { return a.frame < b.frame; });
    events = std::move(list);
    // The release pairs with the acquire in period(), so the callback sees the finished list. From
    // here on it reads the list without a lock.
    armed.store(true, std::memory_order_release);
}

bool MidiSender::leadTransport(double bpm)
{
    // Set before the callback is registered, since JACK may call it at once.
    tempo = bpm;
    if (jack == nullptr || jack_set_timebase_callback(jack, 0, onTimebase, this) != 0)
        return false;
    jack_transport_start(jack);
    return true;
}

// Bars and beats from the frame, at the fixed tempo.
void MidiSender::onTimebase(jack_transport_state_t, jack_nframes_t, jack_position_t* position, int,
                            void* self) noexcept
{
    const double bpm = static_cast<MidiSender*>(self)->tempo;
    // At 48 kHz and 120 BPM, frame 108000 is 2.25 s or 4.5 beats: bar 2, beat 1, tick 960.
    const double beats = static_cast<double>(position->frame) / position->frame_rate * bpm / 60.0;
    position->valid = JackPositionBBT;
    position->beats_per_minute = bpm;
    position->beats_per_bar = 4;
    position->beat_type = 4;
    position->ticks_per_beat = 1920;
    position->bar = static_cast<int32_t>(beats / 4) + 1;
    position->beat = static_cast<int32_t>(beats) % 4 + 1;
    position->tick = static_cast<int32_t>((beats - static_cast<int64_t>(beats)) * 1920);
    position->bar_start_tick = 0;
}

void MidiSender::period(jack_nframes_t frames, void* buffer) noexcept
{
    // JACK does not empty an output buffer between periods, so it is cleared even before play().
    jack_midi_clear_buffer(buffer);
    if (!armed.load(std::memory_order_acquire))
        return;
    const int64_t from = played.load();
    // An event's offset counts from the period's start: with 256 frames from 1024, frame 1100 goes
    // out at offset 76, and frame 1280 waits for the next period.
    for (; next < events.size() && events[next].frame < from + frames; ++next)
        jack_midi_event_write(buffer, static_cast<jack_nframes_t>(events[next].frame - from),
                              events[next].bytes.data(), events[next].size);
    finished.store(next == events.size());
    played.store(from + frames);
}

// The storage is made before activation, so the callback never allocates. The clock is a reference
// into the sender, which must outlive the recorder.
MidiRecorder::MidiRecorder(const std::string& name, const MidiSender& sender)
    : TestClient(name, false), clock(sender.clock()), storage(new TimedMidi[kCapacity])
{
    activate();
}

MidiRecorder::~MidiRecorder()
{
    if (jack != nullptr)
        jack_deactivate(jack);
}

std::vector<TimedMidi> MidiRecorder::events() const
{
    // The acquire pairs with the release in period(): the first n entries are complete and no
    // longer change.
    const size_t n = taken.load(std::memory_order_acquire);
    return {storage.get(), storage.get() + n};
}

void MidiRecorder::period(jack_nframes_t frames, void* buffer) noexcept
{
    // The sender has already counted this period, so its start lies one period back: a clock of
    // 256 after the first 256 frames gives 0.
    const int64_t periodStart = clock.load() - frames;
    const uint32_t n = jack_midi_get_event_count(buffer);
    size_t used = taken.load(std::memory_order_relaxed);
    // Once the storage is full, further events are dropped.
    for (uint32_t i = 0; i < n && used < kCapacity; ++i)
    {
        jack_midi_event_t e;
        if (jack_midi_event_get(&e, buffer, i) != 0)
            continue;
        TimedMidi& t = storage[used++];
        t.frame = periodStart + e.time;
        // Only the first three bytes of a longer message are kept. They are copied because the
        // buffer belongs to JACK and holds for this period only.
        t.size = static_cast<uint8_t>(std::min<size_t>(e.size, 3));
        std::copy_n(e.buffer, t.size, t.bytes.begin());
    }
    taken.store(used, std::memory_order_release);
}

} // namespace kiv::live_test

// A MIDI sender and a MIDI recorder on the JACK server, two clients of their own, to play into a live host
// and take down what it sends, with absolute frame times.
#pragma once

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiv::live_test
{

struct TimedMidi
{
    int64_t frame = 0; // frames from the start of the sender's first played period
    std::array<uint8_t, 3> bytes{};
    uint8_t size = 0;
};

// One client with one MIDI port, opened without starting a server and activated on construction.
class TestClient
{
public:
    TestClient(const std::string& name, bool output);
    virtual ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool ok() const { return active; }
    std::string portName() const;
    jack_client_t* client() const { return jack; }

protected:
    void activate();
    virtual void period(jack_nframes_t frames, void* buffer) noexcept = 0;

    jack_client_t* jack = nullptr;
    jack_port_t* port = nullptr;

private:
    static int onProcess(jack_nframes_t frames, void* self) noexcept;
    bool active = false;
};

// Plays a list of events, timed from the start of the first period after play(). Its clock counts the frames
// of the periods it ran since then: the server's frame time jumps at an xrun, the periods do not.
class MidiSender : public TestClient
{
public:
    explicit MidiSender(const std::string& name) : TestClient(name, true) { activate(); }
    ~MidiSender() override;
    void play(std::vector<TimedMidi> events);
    // Becomes JACK's timebase master at a fixed tempo in 4/4 and starts the transport rolling; false when
    // the server refuses.
    bool leadTransport(double bpm);
    // Frames played so far, counted at the end of each period.
    const std::atomic<int64_t>& clock() const { return played; }
    bool done() const { return finished.load(); }

private:
    void period(jack_nframes_t frames, void* buffer) noexcept override;
    static void onTimebase(jack_transport_state_t, jack_nframes_t, jack_position_t* position, int,
                           void* self) noexcept;
    std::vector<TimedMidi> events;
    double tempo = 120.0;
    std::atomic<bool> armed{false};
    std::atomic<int64_t> played{0};
    std::atomic<bool> finished{false};
    size_t next = 0;
};

// Keeps every event that arrives, up to a fixed number, in storage made beforehand, timed by the sender's
// clock: the sender runs before it in every period, since its MIDI reaches the recorder through the host.
class MidiRecorder : public TestClient
{
public:
    static constexpr size_t kCapacity = 100000;
    MidiRecorder(const std::string& name, const MidiSender& sender);
    ~MidiRecorder() override;
    size_t count() const { return taken.load(); }
    std::vector<TimedMidi> events() const;

private:
    void period(jack_nframes_t frames, void* buffer) noexcept override;
    const std::atomic<int64_t>& clock;
    std::unique_ptr<TimedMidi[]> storage;
    std::atomic<size_t> taken{0};
};

} // namespace kiv::live_test

// JackHost: a JACK client with one MIDI input and one MIDI output port whose process callback runs the
// live engine; it counts xruns and hears of period, rate and server changes.
#pragma once

#include "live/live_engine.h"
#include "live/sample_rate_hand_off.h"

#include <jack/jack.h>

#include <atomic>
#include <string>
#include <vector>

namespace kiv::live
{

// A MIDI port of the server, for listing.
struct MidiPortName
{
    std::string name;
    bool input = false; // a port that takes MIDI in (connect our output to it)
};

// Never starts a server: without one, ok() is false and error() says so. JACK's own messages are kept
// quiet, so that a failure is one line of ours.
class JackHost
{
public:
    static constexpr const char* kInputPort = "midi_in";
    static constexpr const char* kOutputPort = "midi_out";

    explicit JackHost(const std::string& clientName);
    ~JackHost();
    JackHost(const JackHost&) = delete;
    JackHost& operator=(const JackHost&) = delete;

    bool ok() const { return client != nullptr && failure.empty(); }
    const std::string& error() const { return failure; }
    std::string name() const;
    double sampleRate() const;
    uint32_t periodFrames() const;
    std::vector<MidiPortName> midiPorts() const;

    // Registers the ports and callbacks and activates; the engine then runs in every period. The tempo
    // stands when no timebase master gives one.
    bool start(LiveEngine& engine, double tempo);
    // Connects our input from each of sources and our output to each of destinations; false (error()
    // telling which) at the first that fails.
    bool connect(const std::vector<std::string>& sources, const std::vector<std::string>& destinations);
    // Deactivates (the callback no longer runs on return) and closes the client.
    void stop();

    // Stops the client when it goes out of scope: made after the engine, it goes before it on every path
    // out, an exception's too, so that the callback never runs on an engine or plug-in that is gone.
    class StopOnExit
    {
    public:
        explicit StopOnExit(JackHost& jack) : jack(jack) {}
        ~StopOnExit() { jack.stop(); }
        StopOnExit(const StopOnExit&) = delete;
        StopOnExit& operator=(const StopOnExit&) = delete;

    private:
        JackHost& jack;
    };

    int64_t xruns() const { return xrunCount.load(); }
    int64_t periodChanges() const { return bufferChanges.load(); }
    // The server's latest sample rate not taken yet, else 0.
    uint32_t takeSampleRate() { return newRate.take(); }
    bool serverGone() const { return shutDown.load(); }
    std::string shutdownReason() const { return reason; }

private:
    static int onProcess(jack_nframes_t frames, void* self) noexcept;
    static int onXrun(void* self) noexcept;
    static int onBufferSize(jack_nframes_t frames, void* self) noexcept;
    static int onSampleRate(jack_nframes_t rate, void* self) noexcept;
    static void onShutdown(jack_status_t code, const char* why, void* self) noexcept;

    jack_client_t* client = nullptr;
    jack_port_t* input = nullptr;
    jack_port_t* output = nullptr;
    LiveEngine* engine = nullptr;
    double fallbackTempo = 120.0;
    bool active = false;
    std::string failure;
    std::atomic<int64_t> xrunCount{0};
    std::atomic<int64_t> bufferChanges{0};
    std::atomic<uint32_t> period{0};
    SampleRateHandOff newRate;
    std::atomic<bool> shutDown{false};
    char reason[256] = {};
};

} // namespace kiv::live

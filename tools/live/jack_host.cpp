// JackHost: the JACK client of the live host, its callbacks and its connections.
#include "live/jack_host.h"

#include "live/jack_midi_buffers.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace kiv::live
{

namespace
{
// Keeps JACK's own messages off the terminal; errors reach the user through failure.
void quiet(const char*) {}

std::string openFailure(jack_status_t status)
{
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    const std::string named = std::string("\"") + (server != nullptr ? server : "default") + "\"";
    if ((status & JackServerFailed) != 0 || (status & JackServerError) != 0)
        return "no JACK server " + named + " is running (start jackd, or run under pw-jack)";
    if ((status & JackNameNotUnique) != 0)
        return "the JACK client name is taken";
    if ((status & JackVersionError) != 0)
        return "the JACK server speaks another protocol version";
    return "JACK refused the client (status " + std::to_string(static_cast<int>(status)) + ")";
}

// Once the server has shut the client down, libjack's close can deadlock against the client's own
// thread, still finishing that shutdown (seen with jackd2 1.9.21 when the server stops under load). The
// close runs on a thread of its own and is given a while; a close that never returns is left behind, as
// the process leaves soon after and the client's resources go with it.
void closeAfterShutdown(jack_client_t* client)
{
    struct Done
    {
        std::mutex mutex;
        std::condition_variable signal;
        bool closed = false;
    };
    const auto done = std::make_shared<Done>();
    try
    {
        std::thread(
            [client, done]
            {
                jack_client_close(client);
                const std::lock_guard<std::mutex> lock(done->mutex);
                done->closed = true;
                done->signal.notify_all();
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        return; // no thread to close on: leave the client as a close that hangs would
    }
    std::unique_lock<std::mutex> lock(done->mutex);
    done->signal.wait_for(lock, std::chrono::seconds(3), [&] { return done->closed; });
}
} // namespace

JackHost::JackHost(const std::string& clientName)
{
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    // JACK refuses a long name with a status that reads as no server; say what it refused instead. JACK 2
    // counts the terminator twice in the size (65 for names of at most 63 bytes), JACK 1 once: two less
    // than the size is what both take.
    const auto longest = static_cast<size_t>(jack_client_name_size() - 2);
    if (clientName.size() > longest)
    {
        failure = "the JACK client name is " + std::to_string(clientName.size()) +
                  " bytes long; JACK takes at most " + std::to_string(longest);
        return;
    }
    jack_status_t status{};
    client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (client == nullptr)
        failure = openFailure(status);
    else
        period.store(jack_get_buffer_size(client));
}

JackHost::~JackHost()
{
    stop();
}

std::string JackHost::name() const
{
    return client != nullptr ? jack_get_client_name(client) : "";
}

double JackHost::sampleRate() const
{
    return client != nullptr ? static_cast<double>(jack_get_sample_rate(client)) : 0.0;
}

uint32_t JackHost::periodFrames() const
{
    return period.load();
}

std::vector<MidiPortName> JackHost::midiPorts() const
{
    std::vector<MidiPortName> ports;
    if (client == nullptr)
        return ports;
    const char** names = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, 0);
    // JACK returns null when no port matches, hence the test of n itself. A port that vanishes
    // after the listing is reported as not being an input.
    for (const char** n = names; n != nullptr && *n != nullptr; ++n)
    {
        const jack_port_t* port = jack_port_by_name(client, *n);
        ports.push_back({*n, port != nullptr && (jack_port_flags(port) & JackPortIsInput) != 0});
    }
    jack_free(names);
    return ports;
}

// Everything onProcess reads, the engine, the tempo and both ports, is set before jack_activate,
// because JACK may call it from its own thread from then on. The callbacks too must be registered
// while the client is inactive.
bool JackHost::start(LiveEngine& liveEngine, double tempo)
{
    if (!ok())
        return false;
    engine = &liveEngine;
    fallbackTempo = tempo;
    input = jack_port_register(client, kInputPort, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    output = jack_port_register(client, kOutputPort, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (input == nullptr || output == nullptr)
    {
        failure = "JACK refused the MIDI ports";
        return false;
    }
    jack_set_process_callback(client, onProcess, this);
    jack_set_xrun_callback(client, onXrun, this);
    jack_set_buffer_size_callback(client, onBufferSize, this);
    jack_set_sample_rate_callback(client, onSampleRate, this);
    jack_on_info_shutdown(client, onShutdown, this);
    if (jack_activate(client) != 0)
    {
        failure = "JACK did not activate the client";
        return false;
    }
    active = true;
    return true;
}

// Needs a successful start, since it uses both ports and JACK connects only ports of active
// clients. It stops at the first failure and leaves earlier connections in place.
bool JackHost::connect(const std::vector<std::string>& sources, const std::vector<std::string>& destinations)
{
    const auto join = [&](const std::string& other, bool toInput)
    {
        const jack_port_t* port = jack_port_by_name(client, other.c_str());
        if (port == nullptr || std::strcmp(jack_port_type(port), JACK_DEFAULT_MIDI_TYPE) != 0)
        {
            failure = "no JACK MIDI port \"" + other + "\" (lissor live --list-ports lists them)";
            return false;
        }
        const std::string ours = jack_port_name(toInput ? input : output);
        // jack_connect takes the sending port first, so the order depends on the direction.
        const int result = toInput ? jack_connect(client, other.c_str(), ours.c_str())
                                   : jack_connect(client, ours.c_str(), other.c_str());
        // EEXIST means the two are already connected, which is the state wanted here.
        if (result != 0 && result != EEXIST)
        {
            failure = "JACK could not connect " + (toInput ? other + " to " + ours : ours + " to " + other);
            return false;
        }
        return true;
    };
    for (const std::string& s : sources)
        if (!join(s, true))
            return false;
    for (const std::string& d : destinations)
        if (!join(d, false))
            return false;
    return true;
}

void JackHost::stop()
{
    if (client == nullptr)
        return;
    if (shutDown.load())
        closeAfterShutdown(client);
    else
    {
        if (active)
            jack_deactivate(client);
        jack_client_close(client);
    }
    active = false;
    client = nullptr;
}

// Runs on JACK's real-time thread once per period, so nothing in it may block.
int JackHost::onProcess(jack_nframes_t frames, void* self) noexcept
{
    auto& host = *static_cast<JackHost*>(self);
    // Port buffers are fetched anew each period, since JACK may hand out different memory next
    // time.
    const JackMidiInput in(jack_port_get_buffer(host.input, frames));
    JackMidiOutput out(jack_port_get_buffer(host.output, frames));
    PeriodTempo tempo;
    tempo.bpm = host.fallbackTempo;
    jack_position_t position;
    jack_transport_query(host.client, &position);
    // The transport's tempo wins if its bar and beat fields are valid and the tempo is positive;
    // otherwise the fallback stays. The metre is checked apart, so a usable tempo is kept even
    // without one: 6 beats of type 8 give 6/8.
    if ((position.valid & JackPositionBBT) != 0 && position.beats_per_minute > 0)
    {
        tempo.bpm = position.beats_per_minute;
        if (position.beats_per_bar >= 1 && position.beat_type >= 1)
        {
            tempo.numerator = static_cast<int32_t>(position.beats_per_bar);
            tempo.denominator = static_cast<int32_t>(position.beat_type);
        }
    }
    host.engine->runPeriod(in, out, frames, tempo);
    return 0;
}

int JackHost::onXrun(void* self) noexcept
{
    static_cast<JackHost*>(self)->xrunCount.fetch_add(1);
    return 0;
}

// Nothing is set up again: the engine's block already holds the largest period.
int JackHost::onBufferSize(jack_nframes_t frames, void* self) noexcept
{
    auto& host = *static_cast<JackHost*>(self);
    // exchange returns the previous size, so a repeated report of the same period is not counted,
    // while 512 to 1024 adds one change.
    if (host.period.exchange(frames) != frames)
        host.bufferChanges.fetch_add(1);
    return 0;
}

// The engine restarts the plug-in at the new rate on the main thread; whether it must is decided there,
// against the rate it runs at then.
int JackHost::onSampleRate(jack_nframes_t rate, void* self) noexcept
{
    static_cast<JackHost*>(self)->newRate.offer(rate);
    return 0;
}

void JackHost::onShutdown(jack_status_t, const char* why, void* self) noexcept
{
    auto& host = *static_cast<JackHost*>(self);
    // The reason is written before the flag is stored, so a thread that sees shutDown set also
    // sees the text.
    std::strncpy(host.reason, why != nullptr ? why : "", sizeof host.reason - 1);
    host.shutDown.store(true);
}

} // namespace kiv::live

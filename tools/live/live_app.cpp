// lissor live: loads the plug-in, runs it in JACK's process callback, shows its editor, ends cleanly.
#include "live/live_app.h"

#include "hosting/plugin_preset.h"
#include "lissor/loaded_plugin.h"
#include "live/edit_forwarder.h"
#include "live/editor_window.h"
#include "live/jack_host.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace kiv::live
{

namespace
{

using namespace std::chrono_literals;

// Hosts one plug-in between a JACK client and an optional editor window. The process callback runs
// the engine while the main thread polls for an end, takes sample rate changes and steps the
// window. Editor edits travel from the controller through the forwarder into the edit queue, which
// the engine empties. Setting up goes client, plug-in, preset and values, engine, callback,
// window; the end takes the window away first, then the callback, and the plug-in last.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets a flag, since a signal handler may do little else; the loop in runLive tests it
// between steps.
void requestStop(int)
{
    stopRequested = 1;
}

void catchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // Closing the terminal ends it as Ctrl-C does, the state saved.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int refuse(const std::string& why)
{
    std::cerr << "lissor: " << why << "\n";
    return 1;
}

// The server's latest rate is taken here, off the real-time thread; the plug-in restarts only when it
// runs at another.
void followSampleRate(JackHost& jack, LiveEngine& engine)
{
    const uint32_t rate = jack.takeSampleRate();
    if (rate == 0 || static_cast<double>(rate) == engine.sampleRate())
        return;
    if (engine.changeSampleRate(rate) != Steinberg::kResultOk)
        std::cerr << "lissor: the plug-in did not take the sample rate " << rate
                  << " Hz; MIDI passes through unchanged\n";
}

// The period the output closes in: long enough for the longest period JACK gives at a low rate.
constexpr auto kClosingWait = 2000ms;

} // namespace

int listLivePorts()
{
    JackHost jack("lissor-ports");
    if (!jack.ok())
        return refuse(jack.error());
    for (const MidiPortName& port : jack.midiPorts())
        std::cout << port.name << (port.input ? "  (input)" : "  (output)") << "\n";
    return 0;
}

int runLive(const LiveOptions& options)
{
    catchStopSignals();
    std::error_code missing;
    if (!std::filesystem::exists(host::PluginModule::resolveLibrary(options.bundle), missing))
        return refuse("no plug-in at " + options.bundle);
    // Told now, not after the gig.
    if (!options.savePreset.empty())
        try
        {
            host::checkPresetDestination(options.savePreset);
        }
        catch (const std::exception& e)
        {
            return refuse(e.what());
        }
    JackHost jack(options.name);
    if (!jack.ok())
        return refuse(jack.error());
    const double rate = jack.sampleRate();

    EditQueue edits;
    EditForwarder forwarder(edits);
    host::InstanceSetup setup;
    setup.sampleRate = rate;
    setup.maxSamplesPerBlock = LiveEngine::kMaxBlock;
    std::unique_ptr<lissor::LoadedPlugin> plugin;
    try
    {
        plugin = std::make_unique<lissor::LoadedPlugin>(options.bundle, setup);
    }
    catch (const std::exception& e)
    {
        return refuse(e.what());
    }
    host::PluginInstance& instance = *plugin->instance;
    // Edits from the editor go to the callback, as a DAW's go to its next block.
    instance.controller()->setComponentHandler(&forwarder);

    try
    {
        if (options.preset)
            host::applyPreset(instance, *options.preset);
        host::applyValues(instance, options.values);
    }
    catch (const std::exception& e)
    {
        return refuse(e.what());
    }

    LiveEngine engine(instance, edits, rate);
    const JackHost::StopOnExit stopsFirst(jack); // the callback must be gone before the engine and plug-in
    if (!jack.start(engine, options.tempo) || !jack.connect(options.connectIn, options.connectOut))
        return refuse(jack.error());
    std::cout << "lissor: live as \"" << jack.name() << "\" at " << rate << " Hz, " << jack.periodFrames()
              << " frames per period, tempo " << options.tempo << " BPM unless JACK transport gives one"
              << std::endl;

    std::unique_ptr<EditorWindow> window;
    if (options.editor)
    {
        window = std::make_unique<EditorWindow>(instance.controller(), options.name);
        if (!window->ok())
        {
            const std::string why = window->error();
            window = nullptr;
            return refuse(why);
        }
        std::cout << "lissor: editor window 0x" << std::hex << window->window() << std::dec << std::endl;
    }

    while (stopRequested == 0 && !jack.serverGone() && !(window && window->closed()))
    {
        followSampleRate(jack, engine);
        if (window)
            window->step(20ms);
        else
            std::this_thread::sleep_for(20ms);
    }
    const bool serverGone = jack.serverGone();
    window = nullptr;
    // Notes still on, the pedal held and ramps partway are closed in one last period.
    if (!serverGone && !engine.finish(kClosingWait))
        std::cerr << "lissor: no period ran to close the output\n";
    jack.stop();

    const EngineCounts& counts = engine.counts();
    std::cout << "lissor: stopped after " << counts.periods.load() << " periods; xruns " << jack.xruns()
              << "; period size changes " << jack.periodChanges() << "; allocations in the callback "
              << counts.allocations.load() << "; undeliverable input events " << counts.unplayable.load()
              << "; events lost " << counts.lost.load() << std::endl;
    int status = 0;
    if (!options.savePreset.empty())
        try
        {
            host::Preset state = host::capturePreset(instance);
            if (options.preset)
                host::keepDescription(state, *options.preset);
            host::writePresetFile(options.savePreset, state);
            std::cout << "lissor: wrote " << options.savePreset << std::endl;
        }
        catch (const std::exception& e)
        {
            status = refuse(e.what());
        }
    instance.controller()->setComponentHandler(&instance.handler());
    plugin = nullptr;
    if (serverGone)
    {
        const std::string reason = jack.shutdownReason();
        std::cerr << "lissor: the JACK server went away" << (reason.empty() ? "" : ": " + reason) << "\n";
        return 2;
    }
    return status;
}

} // namespace kiv::live

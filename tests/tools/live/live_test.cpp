// lissor live on a JACK server of the test's own (the script starts and stops it): the same output as an
// offline rendering, nothing allocated in the callback, nothing lost or doubled when the period changes.
#include "jack_test_clients.h"
#include "live_process.h"
#include "timed_midi.h"

#include "hosting/midi_bytes.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "hosting/preset_file.h"
#include "lissor/offline_render.h"
#include "live/editor_window.h"
#include "live/jack_host.h"
#include "window_host/linux/synthetic_input.h"
#include "window_host/linux/window_capture.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using namespace kiv::host;
using namespace kiv::lissor;
using namespace kiv::live_test;

// At 48 kHz: a ramp after the quiet start, notes and CC 1 passing through, a channel-2 jump, a fast move
// within the fast window, a small move that passes at once, and a pitch bend.
std::vector<MidiMessage> performance()
{
    return {
        at(4800, MidiKind::ControlChange, 0, 11, 100),  at(24000, MidiKind::NoteOn, 0, 60, 100),
        at(28800, MidiKind::ControlChange, 0, 1, 64),   at(38400, MidiKind::NoteOff, 0, 60, 0),
        at(120000, MidiKind::ControlChange, 1, 11, 30), at(129600, MidiKind::ControlChange, 0, 11, 90),
        at(148000, MidiKind::ControlChange, 0, 11, 95), at(148100, MidiKind::PitchBend, 0, 9000),
        at(150000, MidiKind::ControlChange, 2, 11, 7),
    };
}

// The first differences, readable where the whole lists are not.
std::string firstDifferences(const std::vector<MidiMessage>& got, const std::vector<MidiMessage>& want)
{
    std::ostringstream s;
    s << got.size() << " events, " << want.size() << " wanted\n";
    int shown = 0;
    for (size_t i = 0; i < std::max(got.size(), want.size()) && shown < 8; ++i)
    {
        if (i < got.size() && i < want.size() && got[i] == want[i])
            continue;
        s << "  #" << i << ": ";
        if (i < got.size())
            s << got[i];
        s << "  wanted ";
        if (i < want.size())
            s << want[i];
        s << "\n";
        ++shown;
    }
    return s.str();
}

class LiveRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sender.ok()) << "no JACK server (JACK_DEFAULT_SERVER)";
        ASSERT_TRUE(recorder.ok());
        rate = static_cast<double>(jack_get_sample_rate(sender.client()));
        period = static_cast<int32_t>(jack_get_buffer_size(sender.client()));
    }

    std::unique_ptr<LiveProcess> startLive(std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments = {
            KIV_LISSOR,          "live",         "--bundle",        KIV_MODULE_PATH, "--name",
            "lissor-under-test", "--connect-in", sender.portName(), "--connect-out", recorder.portName()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto live = std::make_unique<LiveProcess>(arguments);
        EXPECT_TRUE(live->waitForOutput("lissor: live as")) << live->err();
        return live;
    }

    // Plays the messages and waits until the recorder has as many events as expected and the server has
    // run a little past the rendering's end; midway is called once the first half has been played.
    std::vector<MidiMessage> playAndRecord(const std::vector<MidiMessage>& messages, size_t expected,
                                           int64_t samples, const std::function<void()>& midway = {})
    {
        sender.play(asPortEvents(messages));
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        bool halfway = false;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const int64_t played = sender.clock().load();
            if (midway && !halfway && played > samples / 2)
            {
                midway();
                halfway = true;
            }
            if (sender.done() && recorder.count() >= expected && played > samples + 8 * period)
                break;
            std::this_thread::sleep_for(5ms);
        }
        return asMessages(recorder.events());
    }

    MidiSender sender{"lissor-test-send"};
    MidiRecorder recorder{"lissor-test-record", sender};
    double rate = 0;
    int32_t period = 0;
};

TEST_F(LiveRun, GivesTheRenderingsEventsAtItsFramesAndAllocatesNothingInTheCallback)
{
    const RenderResult render = renderedAtServerClock(KIV_MODULE_PATH, performance(), rate, period, 1.0);
    ASSERT_GT(render.output.messages.size(), 150u) << "the ramps ran";
    auto live = startLive();
    const auto recorded = playAndRecord(performance(), render.output.messages.size(), render.samples);
    EXPECT_TRUE(recorded == withoutSeconds(render.output.messages))
        << firstDifferences(recorded, withoutSeconds(render.output.messages)) << live->out();

    live->signal(SIGINT);
    EXPECT_EQ(live->waitForExit(), 0) << live->err();
    const std::string out = live->out();
    EXPECT_NE(out.find("allocations in the callback 0;"), std::string::npos) << out;
    EXPECT_NE(out.find("events lost 0"), std::string::npos) << out;
    EXPECT_NE(out.find("undeliverable input events 0"), std::string::npos) << out;
}

TEST_F(LiveRun, LosesAndDoublesNothingWhenThePeriodSizeChangesMidway)
{
    const RenderResult render = renderedAtServerClock(KIV_MODULE_PATH, performance(), rate, period, 1.0);
    auto live = startLive();
    const auto recorded = playAndRecord(performance(), render.output.messages.size(), render.samples,
                                        [&] { EXPECT_EQ(jack_set_buffer_size(sender.client(), 1024), 0); });
    EXPECT_EQ(jack_get_buffer_size(sender.client()), 1024u) << "longer than the period the host started with";
    EXPECT_TRUE(recorded == withoutSeconds(render.output.messages))
        << firstDifferences(recorded, withoutSeconds(render.output.messages)) << live->out();

    live->signal(SIGTERM);
    EXPECT_EQ(live->waitForExit(), 0) << live->err();
    EXPECT_NE(live->out().find("period size changes 1;"), std::string::npos) << live->out();
}

// The frames between the first two steps of the ramp on CC 11 that starts after a frame.
int64_t stepIntervalAfter(const std::vector<MidiMessage>& output, int64_t after)
{
    std::vector<int64_t> steps;
    for (const MidiMessage& m : output)
        if (m.sample > after && m.kind == MidiKind::ControlChange && m.data1 == 11 && steps.size() < 3)
            steps.push_back(m.sample);
    return steps.size() == 3 ? steps[2] - steps[1] : -1;
}

// With a timebase master rolling at 240 BPM, a ramp of the default 4 quarters over 100 steps takes half as
// long as at the 120 BPM given on the command line.
TEST_F(LiveRun, FollowsTheTempoOfAJackTimebaseMaster)
{
    ASSERT_TRUE(sender.leadTransport(240.0));
    auto live = startLive({"--tempo", "120"});
    const auto recorded = playAndRecord({at(0, MidiKind::ControlChange, 0, 11, 100)}, 100, rate);
    EXPECT_EQ(stepIntervalAfter(recorded, -1), 480) << "4 quarters at 240 BPM over 100 steps";
    live->signal(SIGINT);
    EXPECT_EQ(live->waitForExit(), 0) << live->err();
}

// A preset and a setting are applied before the first period (the ramp shows both), and the state is
// saved at the end (the saved file shows the values).
TEST_F(LiveRun, TakesAPresetAndSettingsFirstAndSavesTheStateAtTheEnd)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("lissor-live-preset-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string preset = (folder / "ramp8.vstpreset").string();
    const std::string saved = (folder / "saved.vstpreset").string();
    LiveProcess save({KIV_LISSOR, "preset", "save", preset, "--bundle", KIV_MODULE_PATH, "--set",
                      "Ramping time (quarters)=8"});
    ASSERT_EQ(save.waitForExit(), 0) << save.err();

    auto live = startLive(
        {"--tempo", "480", "--preset", preset, "--set", "Fast window (sec)=0.5", "--save-preset", saved});
    const auto recorded = playAndRecord({at(0, MidiKind::ControlChange, 0, 11, 100)}, 100, rate);
    EXPECT_EQ(stepIntervalAfter(recorded, -1), 480) << "8 quarters at 480 BPM over 100 steps";
    live->signal(SIGINT);
    EXPECT_EQ(live->waitForExit(), 0) << live->err();
    EXPECT_NE(live->out().find("lissor: wrote " + saved), std::string::npos) << live->out();

    LiveProcess show({KIV_LISSOR, "preset", "show", saved, "--bundle", KIV_MODULE_PATH});
    EXPECT_EQ(show.waitForExit(), 0) << show.err();
    EXPECT_NE(show.out().find("\"Ramping time (quarters)\" = 8\n"), std::string::npos) << show.out();
    EXPECT_NE(show.out().find("\"Fast window (sec)\" = 0.5\n"), std::string::npos) << show.out();
    std::filesystem::remove_all(folder);
}

// Stopping in the middle of a ramp with a note and the sustain pedal held: the last period before the
// client stops ends the note and the pedal and takes the ramp to the value it was heading for.
TEST_F(LiveRun, StoppingEndsHeldNotesAndTheSustainAndFinishesARamp)
{
    auto live = startLive();
    sender.play(asPortEvents({at(0, MidiKind::NoteOn, 0, 60, 100), at(0, MidiKind::ControlChange, 0, 64, 127),
                              at(0, MidiKind::ControlChange, 0, 11, 100)}));
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (recorder.count() < 20 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    live->signal(SIGINT);
    EXPECT_EQ(live->waitForExit(), 0) << live->err();

    const auto output = asMessages(recorder.events());
    const auto last = [&](MidiKind kind, int data1) -> const MidiMessage*
    {
        const auto found = std::find_if(output.rbegin(), output.rend(),
                                        [&](const MidiMessage& m)
                                        { return m.kind == kind && m.channel == 0 && m.data1 == data1; });
        return found != output.rend() ? &*found : nullptr;
    };
    const MidiMessage* ramp = last(MidiKind::ControlChange, 11);
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->data2, 100) << "the ramp's target";
    EXPECT_NE(last(MidiKind::NoteOff, 60), nullptr) << "the held note ended";
    const MidiMessage* sustain = last(MidiKind::ControlChange, 64);
    ASSERT_NE(sustain, nullptr);
    EXPECT_EQ(sustain->data2, 0) << "the pedal let go";
}

// Closing the terminal (SIGHUP) stops it as Ctrl-C does: status 0, the state saved.
TEST_F(LiveRun, HangingUpStopsCleanlyAndSavesThePreset)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("lissor-live-hup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string saved = (folder / "saved.vstpreset").string();
    auto live = startLive({"--save-preset", saved});
    live->signal(SIGHUP);
    EXPECT_EQ(live->waitForExit(), 0) << live->err();
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    std::filesystem::remove_all(folder);
}

// Saving over the preset it started from keeps the preset's description (its name, its comment).
TEST_F(LiveRun, SavingOverTheInputPresetKeepsItsDescription)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("lissor-live-info-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "stage.vstpreset").string();
    LiveProcess save({KIV_LISSOR, "preset", "save", file, "--bundle", KIV_MODULE_PATH});
    ASSERT_EQ(save.waitForExit(), 0) << save.err();
    kiv::host::Preset preset = kiv::host::readPresetFile(file);
    const std::string info = "<?xml version=\"1.0\" encoding=\"utf-8\"?><MetaInfo><Attr id=\"PlugInName\" "
                             "value=\"B\xC3\xBChne \xE2\x80\x93 stage\" type=\"string\"/></MetaInfo>";
    preset.metaInfo.emplace(info.begin(), info.end());
    kiv::host::writePresetFile(file, preset);

    auto live = startLive({"--preset", file, "--set", "Target CC=7", "--save-preset", file});
    live->signal(SIGINT);
    EXPECT_EQ(live->waitForExit(), 0) << live->err();
    const kiv::host::Preset saved = kiv::host::readPresetFile(file);
    EXPECT_EQ(saved.metaInfo, preset.metaInfo);
    EXPECT_NE(saved.componentState, preset.componentState) << "the setting was saved";
    std::filesystem::remove_all(folder);
}

xcb_atom_t internAtom(xcb_connection_t* conn, const char* name)
{
    auto* answer = xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t id = answer != nullptr ? answer->atom : 0;
    std::free(answer);
    return id;
}

// Asks the window to close, as a window manager does for its close button.
void askToClose(xcb_connection_t* conn, xcb_window_t window)
{
    const auto atom = [&](const char* name) { return internAtom(conn, name); };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    xcb_send_event(conn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(conn);
}

// The editor in its window: a drag up on the ramp knob lengthens the next ramp after a quiet spell, the
// scale menu's 150 % resizes the window, and closing the window ends the program cleanly.
TEST_F(LiveRun, EditorWindowsKnobChangesTheNextRampItsScaleMenuResizesItAndClosingEnds)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";
    auto live = startLive({"--editor", "--tempo", "480"});
    ASSERT_TRUE(live->waitForOutput("lissor: editor window 0x")) << live->err();
    const std::string out = live->out();
    const auto window =
        static_cast<xcb_window_t>(std::stoul(out.substr(out.find("editor window 0x") + 16), nullptr, 16));

    // Two ramps of 100 steps, the second after more than the fast window's 5 seconds of quiet.
    const int64_t second = static_cast<int64_t>(rate) * 7;
    sender.play(asPortEvents(
        {at(0, MidiKind::ControlChange, 0, 11, 100), at(second, MidiKind::ControlChange, 0, 11, 0)}));
    ASSERT_TRUE(waitFor([&] { return recorder.count() >= 100; }));

    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(conn), 0);
    {
        kiv::x11host::SyntheticInput input(conn);
        ASSERT_TRUE(input.available());
        input.moveTo(window, 166, 96);
        input.pressButton(1);
        for (int16_t y = 92; y >= 40; y -= 4)
            input.moveTo(window, 166, y);
        input.releaseButton(1);
    }
    ASSERT_TRUE(waitFor([&] { return recorder.count() >= 200; })) << live->err();
    const auto output = asMessages(recorder.events());
    const int64_t before = stepIntervalAfter(output, -1);
    const int64_t after = stepIntervalAfter(output, second - 1);
    EXPECT_EQ(before, 240) << "4 quarters at 480 BPM over 100 steps";
    EXPECT_GT(after, before) << "the knob went up";

    // The menu button, then the second entry (150 %) once the menu shows where the entry will be.
    const auto pixelAt = [&](int x, int y)
    {
        const auto picture = kiv::x11host::captureWindow(conn, window);
        if (!picture)
            return 0u;
        cairo_surface_flush(picture.get());
        const unsigned char* row =
            cairo_image_surface_get_data(picture.get()) + y * cairo_image_surface_get_stride(picture.get());
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    };
    const uint32_t unopened = pixelAt(520, 63);
    kiv::x11host::SyntheticInput input(conn);
    input.click(window, 519, 15);
    ASSERT_TRUE(waitFor([&] { return pixelAt(520, 63) != unopened; })) << "the scale menu opened";
    input.click(window, 520, 63);
    const auto size = [&]
    {
        auto* geometry = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr);
        const std::pair<int, int> wh =
            geometry ? std::pair<int, int>(geometry->width, geometry->height) : std::pair<int, int>(0, 0);
        std::free(geometry);
        return wh;
    };
    EXPECT_TRUE(waitFor([&] { return size() == std::pair<int, int>(810, 291); }))
        << size().first << " x " << size().second;

    askToClose(conn, window);
    EXPECT_EQ(live->waitForExit(), 0) << live->err();
    xcb_disconnect(conn);
}

// An exception between starting and stopping the client leaves the scope with the client stopped before
// the engine and the plug-in go, so that the callback never runs on them after.
TEST(LiveJackHost, AnExceptionWhileRunningStopsTheClientBeforeTheEngineGoes)
{
    kiv::live::JackHost jack("lissor-test-guard");
    ASSERT_TRUE(jack.ok()) << jack.error();
    kiv::host::PluginModule module(KIV_MODULE_PATH);
    kiv::host::InstanceSetup setup;
    setup.sampleRate = jack.sampleRate();
    setup.maxSamplesPerBlock = kiv::live::LiveEngine::kMaxBlock;
    kiv::host::PluginInstance plugin(module.factory(), setup);
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    int64_t periods = 0;
    try
    {
        kiv::live::EditQueue edits;
        kiv::live::LiveEngine engine(plugin, edits, setup.sampleRate);
        const kiv::live::JackHost::StopOnExit stopsFirst(jack);
        ASSERT_TRUE(jack.start(engine, 120.0)) << jack.error();
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (engine.counts().periods.load() < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        periods = engine.counts().periods.load();
        throw std::runtime_error("midway");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_GE(periods, 3);
    EXPECT_FALSE(jack.ok()) << "the client still runs";
}

// The window's title is the client's name, as UTF-8 for window managers that read _NET_WM_NAME.
TEST(EditorWindowTitle, IsTheNameInUtf8)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";
    kiv::host::PluginModule module(KIV_MODULE_PATH);
    kiv::host::PluginInstance plugin(module.factory());
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    const std::string title = "B\xC3\xBChne \xE2\x80\x93 Lissor";
    kiv::live::EditorWindow window(plugin.controller(), title);
    ASSERT_TRUE(window.ok()) << window.error();

    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(conn), 0);
    const auto atom = [&](const char* name) { return internAtom(conn, name); };
    auto* reply = xcb_get_property_reply(
        conn,
        xcb_get_property(conn, 0, window.window(), atom("_NET_WM_NAME"), XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type, atom("UTF8_STRING"));
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply));
    EXPECT_EQ(std::string(text, static_cast<size_t>(xcb_get_property_value_length(reply))), title);
    std::free(reply);
    xcb_disconnect(conn);
}

} // namespace

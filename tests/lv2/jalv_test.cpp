// The LV2 plug-in in jalv on a JACK server of its own (live_test.sh starts it), fed by a JACK MIDI client:
// the same events at the same frames as the VST 3 module's rendering; and in jalv.gtk3 on the display, its
// own editor, whose knob reaches the plug-in and whose 200 % resizes jalv's window.
#include "jack_test_clients.h"
#include "jalv_process.h"
#include "timed_midi.h"

#include "hosting/midi_bytes.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "lissor/offline_render.h"
#include "window_host/linux/synthetic_input.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>

namespace
{

using namespace std::chrono_literals;
using namespace kiv::host;
using namespace kiv::lissor;
using namespace kiv::live_test;
using kiv::lv2test::JalvProcess;

constexpr const char* kClient = "lv2-under-test";

// The differences between consecutive CC 11 steps on channel 1 after a frame.
std::vector<int64_t> stepIntervals(const std::vector<MidiMessage>& output, int64_t after, size_t count)
{
    std::vector<int64_t> frames;
    for (const MidiMessage& m : output)
        if (m.sample > after && m.kind == MidiKind::ControlChange && m.channel == 0 && m.data1 == 11)
            frames.push_back(m.sample);
    std::vector<int64_t> intervals;
    for (size_t i = 1; i < frames.size() && intervals.size() < count; ++i)
        intervals.push_back(frames[i] - frames[i - 1]);
    return intervals;
}

class JalvRun : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sender.ok()) << "no JACK server (JACK_DEFAULT_SERVER)";
        ASSERT_TRUE(recorder.ok());
        rate = static_cast<double>(jack_get_sample_rate(sender.client()));
        period = static_cast<int32_t>(jack_get_buffer_size(sender.client()));
    }

    // Starts jalv (or jalv.gtk3) under a name of its own and connects its MIDI ports to the two clients.
    std::unique_ptr<JalvProcess> startJalv(const char* program)
    {
        auto jalv = std::make_unique<JalvProcess>(
            std::vector<std::string>{program, "-x", "-n", kClient, KIV_PLUGIN_URI});
        const std::string in = std::string(kClient) + ":midi_in";
        const std::string out = std::string(kClient) + ":midi_out";
        EXPECT_TRUE(waitFor(
            [&] { return jack_port_by_name(sender.client(), out.c_str()) != nullptr || !jalv->running(); }))
            << jalv->output();
        // A port just made may not take a connection at once: knock again for a while.
        const auto connect = [&](const std::string& from, const std::string& to)
        {
            return waitFor(
                [&]
                {
                    const int result = jack_connect(sender.client(), from.c_str(), to.c_str());
                    return result == 0 || result == EEXIST;
                },
                10s);
        };
        EXPECT_TRUE(connect(sender.portName(), in)) << jalv->output();
        EXPECT_TRUE(connect(out, recorder.portName())) << jalv->output();
        return jalv;
    }

    MidiSender sender{"lv2-test-send"};
    MidiRecorder recorder{"lv2-test-record", sender};
    double rate = 0;
    int32_t period = 0;
};

// A ramp of 127 steps after the quiet start, notes and controllers on other channels passing through.
TEST_F(JalvRun, TheRampStepsAre755SamplesApartAndPassThroughKeepsItsFrames)
{
    ASSERT_EQ(48000.0, rate) << "live_test.sh runs the server at 48 kHz";
    auto jalv = startJalv("jalv");
    const std::vector<MidiMessage> played = {
        at(4800, MidiKind::ControlChange, 0, 11, 127), at(10000, MidiKind::ControlChange, 2, 1, 64),
        at(20000, MidiKind::NoteOn, 0, 60, 100),       at(30000, MidiKind::NoteOff, 0, 60, 0),
        at(40000, MidiKind::ControlChange, 2, 11, 5),  at(50001, MidiKind::PitchBend, 3, 9000),
    };
    const auto want =
        withoutSeconds(renderedAtServerClock(KIV_MODULE_PATH, played, rate, period, 2.0).output.messages);
    ASSERT_GT(want.size(), 127u);
    sender.play(asPortEvents(played));
    const int64_t end = 4800 + static_cast<int64_t>(rate) * 3;
    ASSERT_TRUE(waitFor([&] { return recorder.count() >= want.size() && sender.clock().load() > end; }))
        << recorder.count() << " of " << want.size() << "\n"
        << jalv->output();
    const auto got = asMessages(recorder.events());
    EXPECT_EQ(want.size(), got.size());
    for (size_t i = want.size(); i < got.size(); ++i)
        ADD_FAILURE() << "more: " << got[i];
    for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
        ASSERT_EQ(want[i], got[i]) << "event " << i;
    const auto intervals = stepIntervals(got, 4800, 100);
    EXPECT_EQ(100u, intervals.size());
    EXPECT_TRUE(std::all_of(intervals.begin(), intervals.end(), [](int64_t i) { return i == 755; }));
    for (const MidiMessage& m : played)
    {
        const bool passes = m.channel != 0 || m.kind != MidiKind::ControlChange;
        EXPECT_TRUE(!passes || std::find(got.begin(), got.end(), m) != got.end()) << m << " kept its frame";
    }
    EXPECT_TRUE(jalv->quit()) << jalv->output();
}

// The deepest window of a size: the editor's own, inside suil's and jalv's windows of that size.
xcb_window_t deepestOfSize(xcb_connection_t* conn, xcb_window_t from, int width, int height, int depth,
                           int& bestDepth)
{
    xcb_window_t best = XCB_WINDOW_NONE;
    auto* tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, from), nullptr);
    if (tree == nullptr)
        return best;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
    {
        auto* g = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, children[i]), nullptr);
        if (g != nullptr && g->width == width && g->height == height && depth > bestDepth)
        {
            best = children[i];
            bestDepth = depth;
        }
        std::free(g);
        const xcb_window_t below = deepestOfSize(conn, children[i], width, height, depth + 1, bestDepth);
        if (below != XCB_WINDOW_NONE)
            best = below;
    }
    std::free(tree);
    return best;
}

xcb_window_t findEditor(xcb_connection_t* conn, int width, int height)
{
    int depth = -1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    return deepestOfSize(conn, root, width, height, 0, depth);
}

// The top-level window that holds a window.
xcb_window_t topLevelOf(xcb_connection_t* conn, xcb_window_t window)
{
    for (;;)
    {
        auto* tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, window), nullptr);
        if (tree == nullptr)
            return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            return window;
        window = parent;
    }
}

std::pair<int, int> sizeOf(xcb_connection_t* conn, xcb_window_t window)
{
    auto* g = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr);
    const std::pair<int, int> size =
        g != nullptr ? std::pair<int, int>(g->width, g->height) : std::pair<int, int>();
    std::free(g);
    return size;
}

// jalv.gtk3 shows the plug-in's editor (suil embeds it); a drag up on the ramp knob reaches the plug-in
// (the ramp after it is slower); 200 % from the editor's menu makes the editor and jalv's window larger.
TEST_F(JalvRun, Gtk3ShowsTheEditorItsKnobReachesThePluginAnd200PercentResizesTheWindow)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";
    auto jalv = startJalv("jalv.gtk3");
    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(0, xcb_connection_has_error(conn));
    xcb_window_t editor = XCB_WINDOW_NONE;
    ASSERT_TRUE(waitFor([&] { return (editor = findEditor(conn, 540, 194)) != XCB_WINDOW_NONE; }, 30s))
        << jalv->output();

    // Two ramps of 100 steps, the second after more than the fast window's 5 seconds of quiet.
    const int64_t second = static_cast<int64_t>(rate) * 7;
    sender.play(asPortEvents(
        {at(0, MidiKind::ControlChange, 0, 11, 100), at(second, MidiKind::ControlChange, 0, 11, 0)}));
    ASSERT_TRUE(waitFor([&] { return recorder.count() >= 100; })) << jalv->output();
    {
        kiv::x11host::SyntheticInput input(conn);
        ASSERT_TRUE(input.available());
        input.moveTo(editor, 166, 96);
        input.pressButton(1);
        for (int16_t y = 92; y >= 40; y -= 4)
        {
            input.moveTo(editor, 166, y);
            std::this_thread::sleep_for(10ms);
        }
        input.releaseButton(1);
    }
    ASSERT_TRUE(waitFor([&] { return recorder.count() >= 200; })) << jalv->output();
    const auto output = asMessages(recorder.events());
    const auto before = stepIntervals(output, -1, 2);
    const auto after = stepIntervals(output, second - 1, 2);
    ASSERT_EQ(2u, before.size());
    ASSERT_EQ(2u, after.size());
    EXPECT_EQ(960, before[1]) << "4 quarters at 120 BPM over 100 steps";
    EXPECT_GT(after[1], before[1]) << "the knob went up, and the port with it";

    kiv::x11host::SyntheticInput input(conn);
    input.click(editor, 519, 15);
    std::this_thread::sleep_for(500ms);
    input.click(editor, 520, 85);
    const xcb_window_t top = topLevelOf(conn, editor);
    const auto small = sizeOf(conn, top);
    EXPECT_LT(small.first, 1080);
    EXPECT_TRUE(waitFor([&] { return findEditor(conn, 1080, 388) != XCB_WINDOW_NONE; }, 20s))
        << "the editor at 200 %";
    EXPECT_TRUE(
        waitFor([&] { return sizeOf(conn, top).first >= 1080 && sizeOf(conn, top).second >= 388; }, 20s))
        << "jalv's window: " << sizeOf(conn, top).first << " x " << sizeOf(conn, top).second;

    // Ended as a session manager ends it: jalv closes the editor and unloads the plug-in, exiting with 0.
    xcb_disconnect(conn);
    jalv->signal(SIGTERM);
    EXPECT_TRUE(jalv->quit()) << jalv->ending() << "\n" << jalv->output();
}

} // namespace

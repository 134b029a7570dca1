// The demo performance rendered offline through the built bundle: what passes, what is smoothed, and how.
#include "demo_midi/demo_sequence.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "lissor/event_summary.h"
#include "lissor/offline_render.h"
#include "lissor/value_plot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <unistd.h>

namespace
{

using namespace kiv::host;
using namespace kiv::lissor;

RenderResult renderDemo(int32_t blockSize,
                        std::vector<std::pair<Steinberg::Vst::ParamID, double>> parameters = {})
{
    kiv::host::PluginModule module(KIV_MODULE_PATH);
    EXPECT_TRUE(module.ok()) << module.error();
    if (!module.ok())
        return {};
    kiv::host::InstanceSetup setup;
    setup.sampleRate = 44100.0;
    setup.maxSamplesPerBlock = blockSize;
    kiv::host::PluginInstance plugin(module.factory(), setup);
    EXPECT_TRUE(plugin.ok()) << plugin.error();
    RenderOptions options;
    options.blockSize = blockSize;
    options.parameters = std::move(parameters);
    return renderOffline(plugin, demoSequence(), options);
}

// The messages kept, by sample position; the order of simultaneous messages is left out of the comparison.
std::vector<MidiMessage> select(const MidiSequence& s, bool (*keep)(const MidiMessage&))
{
    std::vector<MidiMessage> out;
    for (const MidiMessage& m : s.messages)
        if (keep(m))
        {
            out.push_back(m);
            out.back().seconds = 0;
        }
    std::stable_sort(out.begin(), out.end(),
                     [](const MidiMessage& a, const MidiMessage& b)
                     {
                         return std::tie(a.sample, a.kind, a.channel, a.data1, a.data2) <
                                std::tie(b.sample, b.kind, b.channel, b.data1, b.data2);
                     });
    return out;
}

bool everything(const MidiMessage&)
{
    return true;
}

bool notChannelOneCc11(const MidiMessage& m)
{
    return !(m.kind == MidiKind::ControlChange && m.channel == 0 && m.data1 == 11);
}

class OfflineRenderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { result = new RenderResult(renderDemo(512)); }
    static void TearDownTestSuite() { delete result; }
    static RenderResult* result;
};

RenderResult* OfflineRenderTest::result = nullptr;

TEST_F(OfflineRenderTest, EverythingButChannelOneCc11PassesUnchanged)
{
    EXPECT_EQ(result->unplayable, 0);
    EXPECT_EQ(select(result->output, notChannelOneCc11), select(result->input, notChannelOneCc11));
}

TEST_F(OfflineRenderTest, TheSmootherMakesTheDemosRamps)
{
    struct Expected
    {
        int from, to, steps;
        double startSeconds, spacingMs;
    };
    // 0.5 s: after the quiet start, 100 values over 4 quarters at 120 BPM (882 samples each);
    // 8 s: a jump of 90 while moving, one value per millisecond (44 samples);
    // 22 s: after a quiet spell, 64 (set on channel 2) towards 110, cut short by 90 at 23 s;
    // 30 s: three slow steps 29400 samples apart; 36 s: a glide to the top.
    const Expected expected[] = {{0, 100, 100, 0.5, 20.0},
                                 {120, 30, 90, 8.0, 44 / 44.1},
                                 {64, 88, 24, 22.0, 1917 / 44.1},
                                 {90, 93, 3, 30.0, 29400 / 44.1},
                                 {20, 127, 107, 36.0, 44 / 44.1}};
    const Summary summary = summarize(result->input, result->output);
    ASSERT_EQ(summary.ramps.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        const Ramp& r = summary.ramps[i];
        EXPECT_EQ(r.channel, 0);
        EXPECT_EQ(r.controller, 11);
        EXPECT_EQ(r.from, expected[i].from);
        EXPECT_EQ(r.to, expected[i].to);
        EXPECT_EQ(r.steps, expected[i].steps);
        EXPECT_NEAR(r.startSeconds, expected[i].startSeconds, 1e-9);
        EXPECT_NEAR((r.endSeconds - r.startSeconds) * 1000.0 / (r.steps - 1), expected[i].spacingMs, 1e-6);
    }
    // Everything the plug-in made is one of these ramps.
    EXPECT_EQ(summary.generatedTotal, 100 + 90 + 24 + 3 + 107);
}

TEST_F(OfflineRenderTest, BlockSizeDoesNotChangeTheResult)
{
    for (int32_t blockSize : {1, 100, 4096})
    {
        SCOPED_TRACE(blockSize);
        EXPECT_EQ(select(renderDemo(blockSize).output, everything), select(result->output, everything));
    }
}

TEST_F(OfflineRenderTest, ParametersSetBeforeTheFirstBlockApply)
{
    // "Target CC" 1: the demo's CC 11 on channel 1 passes through; its CC 1 on channel 3 is not smoothed
    // either.
    const RenderResult passed = renderDemo(512, {{100, 1.0 / 127.0}});
    EXPECT_EQ(select(passed.output, everything), select(passed.input, everything));
}

TEST(OfflineRenderTempoTest, EachBlockCarriesTheTempoOfTheFilesTempoMap)
{
    // 60 BPM, then 120 BPM from 10 s; a slow ramp to 127 at 0 s and one back to 0 at 16 s, after a quiet
    // spell.
    MidiSequence in;
    in.tempi = {{0.0, 0.0, 60.0}, {10.0, 10.0, 120.0}};
    in.durationSeconds = 20.0;
    in.messages = {{0.0, -1, MidiKind::ControlChange, 0, 11, 127},
                   {16.0, -1, MidiKind::ControlChange, 0, 11, 0}};
    kiv::host::PluginModule module(KIV_MODULE_PATH);
    ASSERT_TRUE(module.ok()) << module.error();
    kiv::host::PluginInstance plugin(module.factory(), kiv::host::InstanceSetup{});
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    RenderOptions options;
    options.sampleRate = 48000.0; // the instance's default set-up
    options.tailSeconds = 3.0;
    const Summary summary = summarize(in, renderOffline(plugin, in, options).output);
    ASSERT_EQ(summary.ramps.size(), 2u);
    // 48000 * 60 / 60 * 4 / 127 = 1511.8 samples; at 120 BPM 755.9.
    EXPECT_NEAR((summary.ramps[0].endSeconds - summary.ramps[0].startSeconds) / 126 * 48000.0, 1511.0, 1e-6);
    EXPECT_NEAR((summary.ramps[1].endSeconds - summary.ramps[1].startSeconds) / 126 * 48000.0, 755.0, 1e-6);
    EXPECT_EQ(summary.ramps[1].from, 127);
    EXPECT_EQ(summary.ramps[1].to, 0);
}

TEST_F(OfflineRenderTest, ThePlotIsAPictureOfTheAskedSize)
{
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("lissor_plot_" + std::to_string(::getpid()) + ".png");
    writeValuePlot(png.string(), result->input, result->output, {11, 900, 400, ""});
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 900);
    EXPECT_EQ(cairo_image_surface_get_height(image), 400);
    cairo_surface_destroy(image);
    std::filesystem::remove(png);
    EXPECT_THROW(writeValuePlot("/no/such/folder/x.png", result->input, result->output, {}),
                 std::runtime_error);
}

} // namespace

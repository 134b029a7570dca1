// The built bundle driven as a host drives it: MIDI in through the controller's mapping, smoothed MIDI out.
#include "hosting/events.h"
#include "hosting/memory_stream.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "hosting/process_block.h"
#include "module_under_test.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr double kRate = 44100.0;
constexpr ParamID kRampParam = 101;

// A controller message (source 0..127, 128 pressure, 129 pitch bend) or a product parameter change.
struct Input
{
    int64 sample;
    int16 channel;
    int16 source; // -1: a product parameter change, `id` and `normalized` apply
    double normalized;
    ParamID id = 0;
};

struct Output
{
    int64 sample;
    int type; // Event::EventTypes
    int channel;
    int control; // the controller number, or the pitch of a note
    int value;   // the value, or the velocity of a note (0..127)
    int value2;

    bool operator==(const Output&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Output& o)
{
    return os << "{" << o.sample << " t" << o.type << " ch" << o.channel << " c" << o.control << " v"
              << o.value << "/" << o.value2 << "}";
}

class Session
{
public:
    explicit Session(int32 blockSize, double tempo = 120.0)
        : module(kiv::test::moduleUnderTest()), blockSize(blockSize), tempo(tempo)
    {
        if (!module.ok())
            return;
        kiv::host::InstanceSetup setup;
        setup.sampleRate = kRate;
        setup.maxSamplesPerBlock = blockSize;
        instance = std::make_unique<kiv::host::PluginInstance>(module.factory(), setup);
    }

    bool ok() const { return instance && instance->ok(); }
    std::string error() const { return instance ? instance->error() : module.error(); }
    kiv::host::PluginInstance& plugin() { return *instance; }

    // The parameter a host delivers a controller message through, as the controller's MIDI mapping names it.
    ParamID mapped(int16 channel, int16 source)
    {
        FUnknownPtr<IMidiMapping> mapping(instance->controller());
        ParamID id = 0xFFFFFFFF;
        if (!mapping || mapping->getMidiControllerAssignment(0, channel, source, id) != kResultOk)
            ADD_FAILURE() << "no mapping for channel " << channel << " source " << source;
        return id;
    }

    // Plays the inputs and notes over `totalSamples` in blocks and collects every output event.
    std::vector<Output> run(const std::vector<Input>& inputs, const std::vector<Event>& notes,
                            int64 totalSamples)
    {
        std::vector<Output> outputs;
        kiv::host::ProcessBlock block(blockSize);
        block.setTempo(tempo);
        block.setSampleRate(kRate);
        block.setPlaying(true);
        for (int64 start = 0; start < totalSamples; start += blockSize)
        {
            const int32 n = static_cast<int32>(std::min<int64>(blockSize, totalSamples - start));
            block.prepare(n);
            block.setProjectTimeSamples(start);
            for (const Input& in : inputs)
            {
                if (in.sample < start || in.sample >= start + n)
                    continue;
                const ParamID id = in.source < 0 ? in.id : mapped(in.channel, in.source);
                block.inputParameterChanges().addPoint(id, static_cast<int32>(in.sample - start),
                                                       in.normalized);
                if (in.source < 0)
                    instance->controller()->setParamNormalized(id, in.normalized);
            }
            for (Event e : notes)
            {
                if (e.sampleOffset < start || e.sampleOffset >= start + n)
                    continue;
                e.sampleOffset -= static_cast<int32>(start);
                block.inputEvents().add(e);
            }
            EXPECT_EQ(instance->process(block), kResultOk);
            for (const Event& e : block.outputEvents().all())
                outputs.push_back(convert(e, start));
        }
        return outputs;
    }

    std::vector<uint8_t> processorState()
    {
        kiv::host::MemoryStream stream;
        EXPECT_EQ(instance->component()->getState(&stream), kResultOk);
        return stream.copyBytes();
    }

private:
    static Output convert(const Event& e, int64 start)
    {
        Output o{start + e.sampleOffset, e.type, 0, 0, 0, 0};
        switch (e.type)
        {
        case Event::kLegacyMIDICCOutEvent:
            o.channel = e.midiCCOut.channel;
            o.control = e.midiCCOut.controlNumber;
            o.value = e.midiCCOut.value;
            o.value2 = e.midiCCOut.value2;
            break;
        case Event::kNoteOnEvent:
            o.channel = e.noteOn.channel;
            o.control = e.noteOn.pitch;
            o.value = static_cast<int>(e.noteOn.velocity * 127.f + 0.5f);
            break;
        case Event::kNoteOffEvent:
            o.channel = e.noteOff.channel;
            o.control = e.noteOff.pitch;
            o.value = static_cast<int>(e.noteOff.velocity * 127.f + 0.5f);
            break;
        default:
            break;
        }
        return o;
    }

    kiv::host::PluginModule module;
    std::unique_ptr<kiv::host::PluginInstance> instance;
    int32 blockSize;
    double tempo;
};

Output cc(int64 sample, int channel, int control, int value, int value2 = 0)
{
    return {sample, Event::kLegacyMIDICCOutEvent, channel, control, value, value2};
}

// A slow ramp's steps: one value each, `interval` samples apart, from `from` + 1 to `to`, the first at
// `first`.
std::vector<Output> ramp(int64 first, int from, int to, int64 interval)
{
    std::vector<Output> steps;
    for (int v = from + 1, k = 0; v <= to; ++v, ++k)
        steps.push_back(cc(first + k * interval, 0, 11, v));
    return steps;
}

struct RampCase
{
    const char* name;
    double tempo;
    double rampNormalized; // "Ramping time (quarters)": (quarters - 1) / 15; negative keeps the default 4
    int64 interval;        // integer part of samples per quarter * quarters / 127
};

const RampCase kRampCases[] = {
    {"default 4 quarters at 120 BPM", 120.0, -1, 694},  // 22050 * 4 / 127 = 694.5
    {"4 quarters at 60 BPM", 60.0, -1, 1388},           // 44100 * 4 / 127 = 1388.98
    {"16 quarters at 120 BPM", 120.0, 1.0, 2777},       // 22050 * 16 / 127 = 2777.95
    {"8 quarters at 140 BPM", 140.0, 7.0 / 15.0, 1190}, // 18900 * 8 / 127 = 1190.55
};

class RampTest : public ::testing::TestWithParam<std::tuple<RampCase, int32>>
{
};

TEST_P(RampTest, ChannelOneCc11To127RampsOneValuePerInterval)
{
    const auto& [c, blockSize] = GetParam();
    Session session(blockSize, c.tempo);
    ASSERT_TRUE(session.ok()) << session.error();
    std::vector<Input> inputs;
    if (c.rampNormalized >= 0)
        inputs.push_back({0, 0, -1, c.rampNormalized, kRampParam});
    inputs.push_back({0, 0, 11, 1.0});
    const std::vector<Output> out = session.run(inputs, {}, 127 * c.interval + 5000);
    EXPECT_EQ(out, ramp(0, 0, 127, c.interval));
}

std::string rampCaseName(const ::testing::TestParamInfo<RampTest::ParamType>& info)
{
    std::string name = std::get<0>(info.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_blocks_of_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Tempi, RampTest,
                         ::testing::Combine(::testing::ValuesIn(kRampCases),
                                            ::testing::Values(512, 37, 4096)),
                         rampCaseName);

TEST(EndToEndTest, ChannelPolicyThroughTheMapping)
{
    Session session(256);
    ASSERT_TRUE(session.ok()) << session.error();
    const std::vector<Input> inputs = {
        {1000, 1, 11, 90.0 / 127.0}, // channel 2: sent at once, and the smoother's value
        {2000, 2, 11, 60.0 / 127.0}, // channel 3: passes through
        {3000, 0, 7, 33.0 / 127.0},  // another controller on channel 1: passes through
        {4000, 0, 129, 0.5},         // pitch bend centre: 8192 as LSB 0, MSB 64
        {5000, 3, 128, 1.0},         // channel pressure on channel 4
        {6000, 0, 11, 100.0 / 127.0} // channel 1 within the fast window, 10 away from 90: at once
    };
    const std::vector<Event> notes = {kiv::host::noteOnEvent(1500, 0, 60, 100.f / 127.f),
                                      kiv::host::noteOffEvent(2500, 0, 60, 0.f)};
    const std::vector<Output> out = session.run(inputs, notes, 8000);
    const std::vector<Output> expected = {
        cc(1000, 1, 11, 90),
        {1500, Event::kNoteOnEvent, 0, 60, 100, 0},
        cc(2000, 2, 11, 60),
        {2500, Event::kNoteOffEvent, 0, 60, 0, 0},
        cc(3000, 0, 7, 33),
        cc(4000, 0, ControllerNumbers::kPitchBend, 0, 64),
        cc(5000, 3, ControllerNumbers::kAfterTouch, 127),
        cc(6000, 0, 11, 100),
    };
    EXPECT_EQ(out, expected);
}

TEST(EndToEndTest, RampGoesOnAcrossBlocksAndAFastJumpEndsIt)
{
    Session session(512);
    ASSERT_TRUE(session.ok()) << session.error();
    // A slow ramp to 127; at sample 20000 (after 29 steps, output 29) a new value 40 within the instant
    // window.
    const std::vector<Output> out = session.run({{0, 0, 11, 1.0}, {20000, 0, 11, 40.0 / 127.0}}, {}, 100000);
    std::vector<Output> expected = ramp(0, 0, 29, 694);
    ASSERT_LT(expected.back().sample, 20000);
    // 40 is 11 away from 29: within 20, taken at once, and the output stays there.
    expected.push_back(cc(20000, 0, 11, 40));
    EXPECT_EQ(out, expected);
}

TEST(EndToEndTest, StateTravelsToAFreshInstance)
{
    Session first(512);
    ASSERT_TRUE(first.ok()) << first.error();
    first.run({{0, 0, -1, 1.0, kRampParam}}, {}, 1024);
    const std::vector<uint8_t> chunk = first.processorState();
    // "KVPS" as a little-endian number, four entries of 12 bytes, the ramp time at its maximum.
    ASSERT_EQ(chunk.size(), 60u);
    EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 4),
              (std::vector<uint8_t>{0x53, 0x50, 0x56, 0x4B}));

    Session second(512);
    ASSERT_TRUE(second.ok()) << second.error();
    kiv::host::MemoryStream stream(chunk);
    ASSERT_EQ(second.plugin().component()->setState(&stream), kResultOk);
    stream.rewind();
    ASSERT_EQ(second.plugin().controller()->setComponentState(&stream), kResultOk);
    EXPECT_DOUBLE_EQ(second.plugin().controller()->getParamNormalized(kRampParam), 1.0);
    EXPECT_EQ(second.processorState(), chunk);
    // The loaded 16 quarters drive the next ramp.
    const std::vector<Output> out = second.run({{0, 0, 11, 1.0}}, {}, 127 * 2777 + 10);
    EXPECT_EQ(out, ramp(0, 0, 127, 2777));
}

} // namespace

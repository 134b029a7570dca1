// A host's bad input, one case per row: nothing crashes and nothing outside the caller's buffers is touched.
#include "processor_rig.h"

#include "hosting/events.h"
#include "hosting/host_object.h"
#include "hosting/memory_stream.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace kiv::test
{
namespace
{

// NaN compares false with everything, so a clamp written as "below the minimum, above the maximum"
// lets it through; infinity is caught by such a clamp.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An event list that claims what it likes and fails every getEvent past `real`.
class LyingEventList : public host::HostOwned<IEventList>
{
public:
    // Set apart from the size of real, so a reader that trusts the count runs past the end and has
    // to cope with failing calls.
    int32 claimed = 0;
    std::vector<Event> real;
    int32 PLUGIN_API getEventCount() override { return claimed; }
    tresult PLUGIN_API getEvent(int32 index, Event& e) override
    {
        // On failure e is left as the caller had it, so a reader that ignores the result works on
        // stale or uninitialised data.
        if (index < 0 || index >= static_cast<int32>(real.size()))
            return kResultFalse;
        e = real[static_cast<size_t>(index)];
        return kResultOk;
    }
    tresult PLUGIN_API addEvent(Event&) override { return kResultFalse; }
};

// The points of one parameter, with the same split between claimed and real as in the event list.
// A getPoint past the end fails and leaves offset and value unwritten.
class LyingQueue : public host::HostOwned<IParamValueQueue>
{
public:
    ParamID id = 0;
    int32 claimed = 0;
    // Each pair is a sample offset and a value.
    std::vector<std::pair<int32, double>> real;
    ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return claimed; }
    tresult PLUGIN_API getPoint(int32 index, int32& offset, ParamValue& value) override
    {
        if (index < 0 || index >= static_cast<int32>(real.size()))
            return kResultFalse;
        offset = real[static_cast<size_t>(index)].first;
        value = real[static_cast<size_t>(index)].second;
        return kResultOk;
    }
    tresult PLUGIN_API addPoint(int32, ParamValue, int32&) override { return kResultFalse; }
};

// Holds plain pointers and owns none of the queues, which must outlive its use. An index past real
// gives null, just as a null entry within it does, so a reader has to check each queue it gets.
class LyingChanges : public host::HostOwned<IParameterChanges>
{
public:
    int32 claimed = 0;
    std::vector<IParamValueQueue*> real; // null entries stay null
    int32 PLUGIN_API getParameterCount() override { return claimed; }
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        if (index < 0 || index >= static_cast<int32>(real.size()))
            return nullptr;
        return real[static_cast<size_t>(index)];
    }
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID&, int32&) override { return nullptr; }
};

// A started rig with the lying lists beside it. A case stores their addresses in the block's
// ProcessData, and they stay valid because everything lives as long as the scene.
struct Scene
{
    ProcessorRig rig;
    LyingEventList events;
    LyingQueue queue;
    LyingQueue second;
    LyingChanges changes;
    Scene() { rig.start(); }
    ProcessData& data() { return rig.block.data(); }
};

// The note-on fields are filled whatever the type is. Event keeps its kinds in a union, so another
// type reads the same bytes as its own fields and gets garbage there too.
Event garbageEvent(int32 type, int32 offset)
{
    Event e{};
    e.type = static_cast<uint16>(type);
    e.sampleOffset = offset;
    e.busIndex = -7;
    e.noteOn.channel = -300;
    e.noteOn.pitch = -1;
    e.noteOn.velocity = std::numeric_limits<float>::infinity();
    return e;
}

// One way to spoil a block. spoil is applied to a block that has already been prepared, so each
// row changes only what it names.
struct BadCase
{
    const char* what;
    std::function<void(Scene&)> spoil;
};

const BadCase kBadProcessData[] = {
    {"null inputs with a count", [](Scene& s) { s.data().inputs = nullptr; }},
    {"null outputs with a count", [](Scene& s) { s.data().outputs = nullptr; }},
    {"negative bus counts",
     [](Scene& s)
     {
         // The bus pointers stay valid here; only the counts are wrong.
         s.data().numInputs = -1;
         s.data().numOutputs = -5;
     }},
    {"null channel arrays",
     [](Scene& s)
     {
         s.rig.block.inputBus().channelBuffers32 = nullptr;
         s.rig.block.outputBus().channelBuffers32 = nullptr;
     }},
    {"negative channel counts",
     [](Scene& s)
     {
         s.rig.block.inputBus().numChannels = -4;
         // INT_MIN has no positive counterpart in an int, so code that negates a count or takes
         // its absolute value would overflow.
         s.rig.block.outputBus().numChannels = INT_MIN;
     }},
    {"garbage sample size", [](Scene& s) { s.data().symbolicSampleSize = 77; }},
    {"negative sample count", [](Scene& s) { s.data().numSamples = INT_MIN; }},
    {"garbage context",
     [](Scene& s)
     {
         ProcessContext& c = s.rig.block.context();
         // With every flag set, the context claims that all its optional fields are valid, so the
         // NaN tempo and the broken time signature cannot be skipped as absent.
         c.state = 0xFFFFFFFF;
         c.tempo = kNaN;
         c.timeSigNumerator = INT_MIN;
         c.timeSigDenominator = -1;
     }},
    {"event list claiming more than it has",
     [](Scene& s)
     {
         // Of the INT_MAX events claimed only two exist; index 2 is the first to fail. The two
         // real ones lie at the extreme offsets, where adding to or subtracting from them can
         // overflow.
         s.events.claimed = INT_MAX;
         s.events.real = {host::noteOnEvent(INT_MAX, 0, 60, 1.f), host::noteOnEvent(INT_MIN, 0, 60, 1.f)};
         s.data().inputEvents = &s.events;
     }},
    {"negative event count",
     [](Scene& s)
     {
         s.events.claimed = -3;
         s.data().inputEvents = &s.events;
     }},
    {"garbage events",
     [](Scene& s)
     {
         // The offsets run from -4000 for type 0 to 7000 for type 11 in steps of 1000. Only type
         // 4, at 0, can fall inside a block of 1 or 64 samples.
         for (int32 type = 0; type < 12; ++type)
             s.events.real.push_back(garbageEvent(type, type * 1000 - 4000));
         Event wild = garbageEvent(Event::kNoteOnEvent, 3);
         // Channel 15 is in range, unlike the -300 above, so a channel check alone does not
         // discard these events before their velocities are looked at: minus infinity, NaN and a
         // finite 1e30.
         wild.noteOn.channel = 15;
         wild.noteOn.velocity = -kInf;
         s.events.real.push_back(wild);
         wild.noteOn.velocity = static_cast<float>(kNaN);
         s.events.real.push_back(wild);
         wild.noteOn.velocity = 1e30f;
         s.events.real.push_back(wild);
         // The count is honest in this case; only the contents are bad.
         s.events.claimed = static_cast<int32>(s.events.real.size());
         s.data().inputEvents = &s.events;
     }},
    {"parameter changes claiming more than they have",
     [](Scene& s)
     {
         s.changes.claimed = INT_MAX;
         // The first queue is null and the second is real, so a reader must step over a missing
         // queue and go on. From index 2 on the answer is null again.
         s.changes.real = {nullptr, &s.queue};
         s.queue.id = thruParamId(3, 3);
         s.queue.claimed = INT_MAX;
         // Three points stand behind a claim of INT_MAX. Two have extreme offsets; the last has a
         // usable offset, 5, but an infinite value.
         s.queue.real = {{INT_MIN, kNaN}, {INT_MAX, kInf}, {5, -kInf}};
         s.data().inputParameterChanges = &s.changes;
     }},
    {"negative counts in the changes",
     [](Scene& s)
     {
         s.changes.claimed = -1;
         s.data().inputParameterChanges = &s.changes;
     }},
    {"negative point counts",
     [](Scene& s)
     {
         s.changes.claimed = 2;
         // Both queues are present and hold no points, so what is tested is a loop bound or size
         // taken from a negative count.
         s.changes.real = {&s.queue, &s.second};
         s.queue.id = kSampleId;
         s.queue.claimed = -20;
         s.second.id = kBlockId;
         s.second.claimed = INT_MIN;
         s.data().inputParameterChanges = &s.changes;
     }},
    {"product points of every kind of garbage",
     [](Scene& s)
     {
         s.changes.claimed = 2;
         s.changes.real = {&s.queue, &s.second};
         s.queue.id = kResetId;
         // One more than the four points present, so the last getPoint fails. The points before it
         // pair bad offsets with bad values, and the last real one has a good offset with a huge
         // finite value.
         s.queue.claimed = 5;
         s.queue.real = {{INT_MIN, kNaN}, {INT_MAX, kInf}, {-1, -kInf}, {7, 1e308}};
         s.second.id = kBlockId;
         s.second.claimed = 2;
         s.second.real = {{INT_MAX, kNaN}, {INT_MIN, 2.0}};
         s.data().inputParameterChanges = &s.changes;
     }},
    {"null lists",
     [](Scene& s)
     {
         // The output lists go too, so anything the block would send has nowhere to be written.
         s.data().inputEvents = nullptr;
         s.data().outputEvents = nullptr;
         s.data().inputParameterChanges = nullptr;
         s.data().outputParameterChanges = nullptr;
         s.data().processContext = nullptr;
     }},
};

TEST(ProcessorBadInput, GarbageProcessDataIsSurvived)
{
    for (const BadCase& c : kBadProcessData)
    {
        // An empty block, the smallest one with audio, and an ordinary one: an offset clamped to
        // "samples - 1" becomes -1 in the first.
        for (int32 samples : {0, 1, 64})
        {
            // A new scene for each case and size keeps the damage of one from reaching the next.
            Scene s;
            s.rig.block.fillInputs(0.5);
            s.rig.next(samples);
            s.rig.block.inputEvents().add(host::noteOnEvent(0, 0, 60, 1.f));
            // Comes after the block is filled and sized, so that the preparation does not
            // overwrite the damage.
            c.spoil(s);
            EXPECT_EQ(s.rig.process(), kResultOk) << c.what;
            // A good block afterwards still works.
            s.rig.block.data() = ProcessData{};
            // The blank ProcessData has lost all its pointers, including those to a case's lying
            // lists. Only what a good block needs is connected again.
            ProcessData& d = s.rig.block.data();
            d.symbolicSampleSize = kSample32;
            d.numInputs = d.numOutputs = 1;
            d.inputs = &s.rig.block.inputBus();
            d.outputs = &s.rig.block.outputBus();
            d.outputEvents = &s.rig.block.outputEvents();
            // The bus structures live outside ProcessData, so blanking that did not undo a case's
            // change to them, such as a channel count of -4.
            s.rig.block.inputBus().numChannels = s.rig.block.outputBus().numChannels = 2;
            s.rig.block.inputBus().channelBuffers32 = nullptr;
            s.rig.block.setInPlace(false);
            s.rig.next(8);
            // Drops what the spoiled block wrote, so the good one starts with an empty output
            // list.
            s.rig.block.outputEvents().clear();
            EXPECT_EQ(s.rig.process(), kResultOk) << c.what;
            // An accepted block is not enough: the product must not have been put into its faulted
            // state by the bad one either.
            EXPECT_FALSE(s.rig.product.isFaulted()) << c.what;
        }
    }
}

TEST(ProcessorBadInput, GarbageEventsReachTheProductOnlyAsUsableEvents)
{
    Scene s;
    for (int32 type = 0; type < 12; ++type)
        s.events.real.push_back(garbageEvent(type, type * 1000 - 4000));
    s.events.claimed = static_cast<int32>(s.events.real.size());
    s.rig.next(64);
    s.data().inputEvents = &s.events;
    // Forgets what was recorded before, so that the checks see this block's events alone.
    s.rig.product.recorder.clear();
    ASSERT_EQ(s.rig.process(), kResultOk);
    for (const Record& r : s.rig.product.recorder.of(Record::Event))
    {
        EXPECT_LE(r.event.channel, 15);
        // The events went in with offsets from -4000 to 7000, and what reaches the product must
        // lie within 0 to 63 for this block of 64.
        EXPECT_GE(r.event.sampleOffset, 0);
        EXPECT_LT(r.event.sampleOffset, 64);
    }
    // The output is held to the same range, so a bad offset must not pass through to the host
    // either.
    for (const Event& e : s.rig.outputEvents())
    {
        EXPECT_GE(e.sampleOffset, 0);
        EXPECT_LT(e.sampleOffset, 64);
    }
}

TEST(ProcessorBadInput, BadMessagesAreAnswered)
{
    Scene s;
    struct MessageCase
    {
        const char* what;
        const char* id; // null: no identifier
        bool attributes;
        tresult expected;
    };
    const MessageCase cases[] = {
        {"no identifier", nullptr, true, kResultFalse},
        {"text message without attributes", "TextMessage", false, kResultFalse},
        {"map without attributes", "kiv.cc.map", false, kResultFalse},
        {"map without rows", "kiv.cc.map", true, kResultFalse},
    };
    for (const MessageCase& c : cases)
    {
        // owned takes over the reference that new created, so each message is released at the end
        // of its round.
        IPtr<IMessage> m = owned(static_cast<IMessage*>(new host::Message(c.attributes)));
        if (c.id != nullptr)
            m->setMessageID(c.id);
        EXPECT_EQ(s.rig.connection->notify(m), c.expected) << c.what;
    }
    // Rows of every size up to two full maps, with random bytes.
    std::vector<uint8_t> bytes;
    // The fixed seed gives the same bytes in every run, so a failing length can be repeated.
    uint32_t seed = 12345;
    // The lengths run 7, 14, 21 and on to 2044. As 7 shares no factor with a power of two, the
    // buffers end at many different places within a row.
    for (int n = 0; n <= 2048; n += 7)
    {
        bytes.resize(static_cast<size_t>(n));
        // A linear congruential generator that relies on the defined wrap of unsigned arithmetic.
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        for (auto& b : bytes)
            b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
        if (bytes.empty())
            continue;
        // Random contents are no reason to refuse the message: it is accepted, and the bounds
        // below then hold for whatever rows are live.
        ASSERT_EQ(s.rig.sendMap(bytes), kResultOk) << n;
        // Sends a point to one of 128 consecutive ids, which varies with the length: n = 133 gives
        // 0x10005. The block thus runs with a parameter the random map may or may not name.
        s.rig.next(16).inputParameterChanges().addPoint(0x10000 + static_cast<ParamID>(n % 128), 3, 0.5);
        ASSERT_EQ(s.rig.process(), kResultOk);
        const CcMapExchange& map = s.rig.product.eventHub().controllerMap();
        // However many rows were sent, at most 128 may be live, each with a channel up to 15 and a
        // source from 0 to 129.
        ASSERT_LE(map.liveCount(), 128);
        for (int32 i = 0; i < map.liveCount(); ++i)
        {
            ASSERT_LE(map.liveRow(i).channel, 15);
            ASSERT_GE(map.liveRow(i).source, 0);
            ASSERT_LE(map.liveRow(i).source, 129);
        }
    }
}

TEST(ProcessorBadInput, BadBusAndStateCallsAreAnswered)
{
    Scene s;
    IComponent* c = s.rig.component;
    IAudioProcessor* p = s.rig.processor;
    BusInfo info{};
    SpeakerArrangement arr = 0;
    RoutingInfo in{}, out{};
    // Index 1 is the first past the only audio input, the nearest miss; the calls below go further
    // out, with negative indices and unknown media types.
    EXPECT_EQ(c->getBusInfo(kAudio, kInput, 1, info), kInvalidArgument);
    EXPECT_EQ(c->getBusInfo(kEvent, kOutput, -1, info), kInvalidArgument);
    EXPECT_EQ(c->getBusInfo(99, 99, 0, info), kInvalidArgument);
    // This call returns a count and has no error code to give, so an unknown media type answers 0.
    EXPECT_EQ(c->getBusCount(99, kInput), 0);
    EXPECT_EQ(c->activateBus(kAudio, kInput, 5, true), kInvalidArgument);
    EXPECT_EQ(c->activateBus(kEvent, kInput, -1, true), kInvalidArgument);
    EXPECT_EQ(c->getRoutingInfo(in, out), kNotImplemented);
    EXPECT_EQ(p->getBusArrangement(kOutput, 3, arr), kInvalidArgument);
    // The counts promise arrays that are not there, so the refusal must come before either pointer
    // is read.
    EXPECT_EQ(p->setBusArrangements(nullptr, INT_MAX, nullptr, INT_MIN), kResultFalse);
    // Every speaker bit is set, while the bus count of 1 is right, so the refusal rests on the
    // arrangement itself.
    SpeakerArrangement garbage = ~SpeakerArrangement{0};
    EXPECT_EQ(p->setBusArrangements(&garbage, 1, &garbage, 1), kResultFalse);
    // The sample size, the block size and the sample rate are all unusable at once.
    ProcessSetup setup{kRealtime, 55, -1, kNaN};
    EXPECT_EQ(p->setupProcessing(setup), kResultFalse);
    EXPECT_EQ(p->canProcessSampleSize(-1), kResultFalse);
    EXPECT_EQ(c->setState(nullptr), kResultFalse);
    EXPECT_EQ(c->getState(nullptr), kResultFalse);
    // A stream that runs short must make setState report failure, not accept a state read only in
    // part.
    host::FailingStream shortStream(5, host::FailingStream::Failure::Short, std::vector<uint8_t>(40, 0x53));
    EXPECT_EQ(c->setState(&shortStream), kResultFalse);
    // None of the refused calls may have disturbed the processor: an ordinary block of 16 samples
    // still runs.
    EXPECT_EQ(s.rig.run(16), kResultOk);
}

} // namespace
} // namespace kiv::test

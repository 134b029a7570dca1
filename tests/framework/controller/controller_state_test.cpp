// Both state chunks the controller reads: its own UI-state chunk and the processor's state.
#include "controller_rig.h"

#include "framework/state_chunk.h"
#include "hosting/memory_stream.h"
#include "trickle_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kiv::test
{
namespace
{

using Steinberg::kInternalError;
using Steinberg::kInvalidArgument;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;

// Builds state chunks byte by byte, feeds them to a controller and checks the return code, the
// values that result and where the stream is left. The controller's own chunk is sixteen bytes: a
// four-byte tag, a little-endian version and the little-endian bits of the scale as a double. The
// processor's chunk is made with the framework's own writeState and then damaged by hand where a
// test needs that. A fresh rig for each case keeps one case's values out of the next. Streams that
// fail or deliver little per read stand in for awkward hosts.
std::vector<uint8_t> uiChunk(const char* tag, uint32_t version, double scale)
{
    std::vector<uint8_t> bytes(16);
    std::memcpy(bytes.data(), tag, 4);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8_t>(version >> (8 * i));
    uint64_t bits;
    std::memcpy(&bits, &scale, 8);
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    return bytes;
}

TEST(ControllerUiState, GetStateAfterConstructionWritesTheSixteenBytes)
{
    // The controller is not initialized here, so saving has to work from construction alone, with
    // the scale at 1.0.
    ControllerRig rig;
    host::MemoryStream stream;
    ASSERT_EQ(rig.controller->getState(&stream), kResultOk);
    // Version 1 fills bytes 4 to 7 with its low byte first. The double 1.0 has the bits
    // 0x3FF0000000000000, so only the last two bytes, F0 and 3F, are not zero.
    const std::vector<uint8_t> expected = {'K', 'V', 'U', 'I', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(stream.copyBytes(), expected);
}

TEST(ControllerUiState, GetStateFailures)
{
    ControllerRig rig;
    EXPECT_EQ(rig.controller->getState(nullptr), kInvalidArgument);
    for (auto failure : {host::FailingStream::Failure::Error, host::FailingStream::Failure::Short})
    {
        host::FailingStream stream(8, failure);
        EXPECT_EQ(rig.controller->getState(&stream), kInternalError);
    }
}

TEST(ControllerUiState, SetStateSnapsTheStoredFactor)
{
    struct Case
    {
        double stored;
        double expected;
    };
    // Ties go to the smaller factor: 1.75 is 0.25 from both 1.5 and 2.0 and gives 1.5. At 1e301
    // the distances to all three choices round to the same number, so that tie ends at 1.0 rather
    // than 2.0.
    const Case cases[] = {
        {1.6, 1.5},
        {1.75, 1.5},
        {1.8, 2.0},
        {3.0, 2.0},
        {1.25, 1.0},
        {1.5, 1.5},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
        {1e301, 1.0},
        {-1e301, 1.0},
        {std::numeric_limits<double>::infinity(), 1.0},
        {-4.0, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        ControllerRig rig;
        // A new controller already stands at 1.0, so without this step the rows that expect 1.0
        // would pass even if setState did nothing.
        rig.controller->setUiScale(c.expected == 2.0 ? 1.0 : 2.0); // start away from the answer
        host::MemoryStream stream(uiChunk("KVUI", 1, c.stored));
        ASSERT_EQ(rig.controller->setState(&stream), kResultOk);
        EXPECT_EQ(rig.controller->uiScale(), c.expected);
        EXPECT_EQ(stream.position(), 16);
    }
}

TEST(ControllerUiState, SetStateIgnoresAForeignOrDamagedChunkAndRestoresThePosition)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> chunk;
        bool accepted;
    };
    std::vector<uint8_t> twelve = uiChunk("KVUI", 1, 2.0);
    // Tag and version stay whole, but only half of the eight scale bytes are left.
    twelve.resize(12);
    // The two version rows show that only bytes 4 and 5 count. 0x00010000 has 0 there and is
    // refused like version 0, while 0xFFFF0002 has 2 there and is accepted as a later version.
    const Case cases[] = {
        {"version 0", uiChunk("KVUI", 0, 2.0), false},
        {"another tag", uiChunk("KVUX", 1, 2.0), false},
        {"12 bytes", twelve, false},
        {"only the high half of the version", uiChunk("KVUI", 0x00010000, 2.0), false},
        {"later version with bytes 6 and 7 set", uiChunk("KVUI", 0xFFFF0002, 2.0), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ControllerRig rig;
        // 1.5 is neither the initial 1.0 nor the stored 2.0, so a refused chunk that reset the
        // scale would show as well as one that was applied.
        rig.controller->setUiScale(1.5);
        // Three bytes ahead of the chunk tell a return to the starting position from a rewind to
        // 0. An accepted chunk ends at 3 + 16 = 19, a refused one back at 3.
        std::vector<uint8_t> content = {9, 9, 9};
        content.insert(content.end(), c.chunk.begin(), c.chunk.end());
        host::MemoryStream stream(content);
        ASSERT_EQ(stream.seek(3, Steinberg::IBStream::kIBSeekSet, nullptr), kResultOk);
        EXPECT_EQ(rig.controller->setState(&stream), kResultOk);
        EXPECT_EQ(rig.controller->uiScale(), c.accepted ? 2.0 : 1.5);
        EXPECT_EQ(stream.position(), c.accepted ? 19 : 3);
    }
}

TEST(ControllerUiState, SetStateGathersAChunkFromShortReads)
{
    // Three does not divide sixteen, so the reads cut across the borders between tag, version and
    // scale.
    for (Steinberg::int32 perRead : {1, 3})
    {
        SCOPED_TRACE(perRead);
        ControllerRig rig;
        host::TrickleStream stream(uiChunk("KVUI", 1, 2.0), perRead);
        EXPECT_EQ(rig.controller->setState(&stream), kResultOk);
        EXPECT_EQ(rig.controller->uiScale(), 2.0);
        EXPECT_EQ(stream.position(), 16);
    }
}

TEST(ControllerUiState, SetStateFailuresLeaveTheScale)
{
    ControllerRig rig;
    rig.controller->setUiScale(2.0);
    EXPECT_EQ(rig.controller->setState(nullptr), kInvalidArgument);
    // The stream carries a valid 1.5, so a scale that stays at 2.0 shows that nothing from the
    // broken read was used. The call still answers kResultOk; only the null stream is an error.
    host::FailingStream failing(10, host::FailingStream::Failure::Error, uiChunk("KVUI", 1, 1.5));
    EXPECT_EQ(rig.controller->setState(&failing), kResultOk);
    EXPECT_EQ(rig.controller->uiScale(), 2.0);
}

TEST(ControllerUiState, RoundTripThroughTheChunk)
{
    ControllerRig source;
    source.controller->setUiScale(1.4); // snapped on the way in
    EXPECT_EQ(source.controller->uiScale(), 1.5);
    host::MemoryStream stream;
    ASSERT_EQ(source.controller->getState(&stream), kResultOk);
    // Writing left the position behind the chunk, and setState reads from the current position.
    stream.rewind();
    ControllerRig target;
    ASSERT_EQ(target.controller->setState(&stream), kResultOk);
    EXPECT_EQ(target.controller->uiScale(), 1.5);
}

// A controller with three declared parameters and pass-through, for the processor's state.
struct StateRig : ControllerRig
{
    StateRig()
    {
        // The declarations must be in place before initialize, which is when the controller asks
        // for them.
        controller->define = [](TestController& c)
        {
            // Each runs from 0.5 to 10.0 with a default of 5.0, so its normalized default is 4.5 /
            // 9.5 = 9/19, the number the tests below expect for an untouched parameter.
            const ParamSpec specs[] = {steppedSpec(100), steppedSpec(101), steppedSpec(102)};
            return c.addDeclaredParameters(specs, 3);
        };
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(initialize(), kResultOk);
    }
    std::vector<double> values()
    {
        return {controller->getParamNormalized(100), controller->getParamNormalized(101),
                controller->getParamNormalized(102), controller->getParamNormalized(kThruParamBase)};
    }
};

host::MemoryStream processorChunk(const std::vector<StateEntry>& entries)
{
    host::MemoryStream stream;
    EXPECT_EQ(writeState(&stream, 1, entries.data(), entries.size()), kResultOk);
    stream.rewind();
    return host::MemoryStream(stream.copyBytes());
}

TEST(ControllerComponentState, AppliesKnownIdentifiersInOrderAndSkipsTheRest)
{
    StateRig rig;
    // 100 appears twice and the later 0.75 wins. 999 is unknown and does not stop the entries
    // behind it, and 102, which is absent, keeps its default.
    auto stream = processorChunk({{100, 0.25}, {999, 0.5}, {101, 1.0}, {100, 0.75}});
    ASSERT_EQ(rig.controller->setComponentState(&stream), kResultOk);
    EXPECT_EQ(rig.values(), (std::vector<double>{0.75, 1.0, 9.0 / 19.0, 0.0}));
}

TEST(ControllerComponentState, ValuesTheProcessorWouldIgnoreAreIgnoredHereToo)
{
    StateRig rig;
    // Values outside 0 to 1 are dropped, not clamped as setParamNormalized does: 1.5 leaves 100 at
    // 9/19 instead of moving it to 1.0.
    auto stream = processorChunk({{100, 1.5}, {101, -0.25}, {102, std::numeric_limits<double>::quiet_NaN()}});
    ASSERT_EQ(rig.controller->setComponentState(&stream), kResultOk);
    EXPECT_EQ(rig.values(), (std::vector<double>{9.0 / 19.0, 9.0 / 19.0, 9.0 / 19.0, 0.0}));
}

TEST(ControllerComponentState, ShortReadsGiveTheSameValuesAsAWholeStream)
{
    const std::vector<uint8_t> bytes =
        processorChunk({{100, 0.25}, {101, 1.0}, {102, 0.75}, {kThruParamBase, 0.5}}).copyBytes();
    StateRig whole;
    host::MemoryStream memory(bytes);
    ASSERT_EQ(whole.controller->setComponentState(&memory), kResultOk);
    // The chunk is 12 + 4 * 12 = 60 bytes. Seven divides neither the header nor an entry, so its
    // reads straddle both.
    for (Steinberg::int32 perRead : {1, 2, 7})
    {
        SCOPED_TRACE(perRead);
        StateRig rig;
        host::TrickleStream trickle(bytes, perRead);
        EXPECT_EQ(rig.controller->setComponentState(&trickle), kResultOk);
        EXPECT_EQ(rig.values(), whole.values());
        EXPECT_EQ(trickle.position(), memory.position());
    }
}

TEST(ControllerComponentState, AnUnreadableStateChangesNothing)
{
    StateRig rig;
    auto good = processorChunk({{100, 0.25}, {101, 0.5}, {102, 0.75}, {kThruParamBase, 0.5}});
    std::vector<uint8_t> truncated = good.copyBytes();
    // The count's low byte is at offset 8. Five entries would need 72 bytes and only 60 are there.
    truncated[8] = 5; // says five entries, holds four
    std::vector<uint8_t> foreign = good.copyBytes();
    foreign[0] = 'X';
    std::vector<uint8_t> eleven = good.copyBytes();
    // One byte less than the twelve-byte header.
    eleven.resize(11);

    const std::vector<double> before = rig.values();
    for (const auto& bytes : {truncated, foreign, eleven})
    {
        host::MemoryStream stream(bytes);
        EXPECT_EQ(rig.controller->setComponentState(&stream), kResultFalse);
        // The truncated chunk starts with four valid entries, yet none shows up: values are
        // applied only once the whole state has been read.
        EXPECT_EQ(rig.values(), before);
    }
    EXPECT_EQ(rig.controller->setComponentState(nullptr), kResultFalse);
}

TEST(ControllerComponentState, KeepsOnlyAsManyEntriesAsItHasRoomFor)
{
    StateRig rig;
    // The room grows with the number of parameters, so it is worked out here. The unknown
    // identifier 999 fills the rest, leaving the entries on either side of the limit to decide the
    // outcome.
    const size_t capacity = static_cast<size_t>(rig.controller->getParameterCount()) + 1024;
    std::vector<StateEntry> entries(capacity + 10, StateEntry{999, 0.0});
    entries.front() = {100, 0.25};
    entries[capacity - 1] = {101, 0.5};
    entries[capacity] = {102, 1.0}; // read, but beyond the room
    auto stream = processorChunk(entries);
    ASSERT_EQ(rig.controller->setComponentState(&stream), kResultOk);
    EXPECT_EQ(rig.values(), (std::vector<double>{0.25, 0.5, 9.0 / 19.0, 0.0}));
    // Entries beyond the room are still consumed, so the stream ends behind the whole chunk.
    EXPECT_EQ(stream.position(), static_cast<Steinberg::int64>(12 + 12 * entries.size()));
}

TEST(ControllerParamValue, SetParamNormalizedClampsRefusesNaNAndUnknownIdentifiers)
{
    StateRig rig;
    EXPECT_EQ(rig.controller->setParamNormalized(100, 1.5), kResultOk);
    EXPECT_EQ(rig.controller->getParamNormalized(100), 1.0);
    EXPECT_EQ(rig.controller->setParamNormalized(100, -1.0), kResultOk);
    EXPECT_EQ(rig.controller->getParamNormalized(100), 0.0);
    EXPECT_EQ(rig.controller->setParamNormalized(100, std::numeric_limits<double>::quiet_NaN()),
              kInvalidArgument);
    EXPECT_EQ(rig.controller->getParamNormalized(100), 0.0);
    EXPECT_EQ(rig.controller->setParamNormalized(999, 0.5), kResultFalse);
    // With both the identifier and the value bad, the answer is the one for an unknown identifier,
    // not kInvalidArgument.
    EXPECT_EQ(rig.controller->setParamNormalized(999, std::numeric_limits<double>::quiet_NaN()),
              kResultFalse);
}

} // namespace
} // namespace kiv::test

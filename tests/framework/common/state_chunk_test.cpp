// The "KVPS" writer and reader against whole, short and failing streams.
#include "framework/state_chunk.h"

#include "hosting/memory_stream.h"
#include "trickle_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kiv
{
namespace
{

using host::FailingStream;
using host::MemoryStream;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;

// Checks writeState and readState against memory streams and against streams that fail, fall short
// or hand out a few bytes at a time. The three entries here make a chunk of 48 bytes: a 12-byte
// header, then 12 bytes for each entry, a 4-byte id and an 8-byte value. The limits, sizes and
// positions in the tests come from that layout, with entries ending at 24, 36 and 48. The values
// have no exact binary form, so comparing them with == shows that no precision is lost on the way.
const StateEntry kEntries[] = {{100, 11.0 / 127}, {101, 0.2}, {102, 9.0 / 19}};

std::vector<uint8_t> written(const StateEntry* entries, size_t count, uint32_t version = 1)
{
    MemoryStream stream;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(writeState(&stream, version, entries, count), kResultOk);
    return stream.copyBytes();
}

TEST(StateChunk, TheWriterLaysOutHeaderAndEntries)
{
    const std::vector<uint8_t> bytes = written(kEntries, 3);
    ASSERT_EQ(bytes.size(), 12u + 3 * 12);
    // Three 32-bit fields, low byte first: the tag, version 1 and a count of 3.
    const uint8_t header[] = {0x53, 0x50, 0x56, 0x4B, 1, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), header, 12), 0);
    // The low byte of the first id, right after the header. Its value starts four bytes later, at
    // 16, and is copied out with memcpy as the buffer holds plain bytes.
    EXPECT_EQ(bytes[12], 100);
    double value = 0;
    std::memcpy(&value, bytes.data() + 16, 8);
    EXPECT_EQ(value, 11.0 / 127);
}

TEST(StateChunk, TheWriterRefusesNullAndFailingStreams)
{
    MemoryStream stream;
    EXPECT_EQ(writeState(nullptr, 1, kEntries, 3), kResultFalse);
    EXPECT_EQ(writeState(&stream, 1, nullptr, 2), kResultFalse);
    // Neither refused call may leave part of a header behind.
    EXPECT_TRUE(stream.bytes().empty());
    // A null array is fine when there is nothing to take from it.
    EXPECT_EQ(writeState(&stream, 1, nullptr, 0), kResultOk);
    // A stream that fails or goes short anywhere inside the chunk.
    for (auto failure : {FailingStream::Failure::Error, FailingStream::Failure::Short})
        for (int64_t limit : {0, 11, 12, 15, 16, 23, 24, 47})
        {
            // The limits fall in the header (0, 11), at its end (12), in the first id (15),
            // between id and value (16), one byte before the first entry's end (23), between
            // entries (24) and one byte before the chunk's end (47).
            FailingStream failing(limit, failure);
            EXPECT_EQ(writeState(&failing, 1, kEntries, 3), kResultFalse) << limit;
        }
}

TEST(StateChunk, TheReaderReadsWholeChunksAndStopsAfterTheLastEntry)
{
    std::vector<uint8_t> bytes = written(kEntries, 3, 7);
    bytes.push_back(0xEE); // whatever follows is not read
    MemoryStream stream(bytes);
    // One place more than needed, so the count of 3 has to come from the chunk and not from the
    // capacity.
    StateEntry out[4];
    const StateReadResult r = readState(&stream, out, 4);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.version, 7u);
    ASSERT_EQ(r.count, 3u);
    EXPECT_EQ(out[2].id, 102u);
    EXPECT_EQ(out[2].value, 9.0 / 19);
    // The chunk's 48 bytes and no more; the extra byte at 48 is left for whoever reads next.
    EXPECT_EQ(stream.position(), 48);
}

TEST(StateChunk, TheReaderGathersAChunkFromShortReads)
{
    std::vector<uint8_t> bytes = written(kEntries, 3, 7);
    bytes.push_back(0xEE);
    MemoryStream whole(bytes);
    StateEntry expected[4];
    // A read from the plain stream gives the result that each trickled read must match.
    const StateReadResult wanted = readState(&whole, expected, 4);
    ASSERT_TRUE(wanted.ok);
    // 1 and 2 split every field into several reads; 5 and 7 divide neither the header nor an entry
    // evenly.
    for (Steinberg::int32 perRead : {1, 2, 5, 7})
    {
        SCOPED_TRACE(perRead);
        host::TrickleStream trickle(bytes, perRead);
        StateEntry out[4];
        const StateReadResult r = readState(&trickle, out, 4);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.version, wanted.version);
        ASSERT_EQ(r.count, wanted.count);
        for (size_t k = 0; k < r.count; ++k)
        {
            EXPECT_EQ(out[k].id, expected[k].id);
            EXPECT_EQ(out[k].value, expected[k].value);
        }
        EXPECT_EQ(trickle.position(), whole.position()) << "the byte after the chunk stays unread";
    }
    // A chunk cut short still fails when the stream really ends, one byte at a time.
    host::TrickleStream cut(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 47));
    StateEntry out[4];
    // The cut leaves 47 bytes, so just the last byte of the last value is missing.
    EXPECT_FALSE(readState(&cut, out, 4).ok);
}

TEST(StateChunk, EntriesBeyondTheCapacityAreReadAndDiscarded)
{
    MemoryStream stream(written(kEntries, 3));
    StateEntry out[1];
    const StateReadResult r = readState(&stream, out, 1);
    ASSERT_TRUE(r.ok);
    // `count` is the number of entries stored, not the number in the chunk. The position below
    // shows that the other two were read past.
    EXPECT_EQ(r.count, 1u);
    EXPECT_EQ(out[0].id, 100u);
    EXPECT_EQ(stream.position(), 48);

    MemoryStream again(written(kEntries, 3));
    // With a capacity of 0 there is nowhere to write, so a null array is accepted.
    EXPECT_TRUE(readState(&again, nullptr, 0).ok);
}

TEST(StateChunk, TheReaderRefusesShortForeignAndFailingInput)
{
    StateEntry out[4];
    EXPECT_FALSE(readState(nullptr, out, 4).ok);
    MemoryStream any(written(kEntries, 3));
    // The same null array with a capacity of 4 is refused.
    EXPECT_FALSE(readState(&any, nullptr, 4).ok);
    const std::vector<uint8_t> whole = written(kEntries, 3);
    // Nothing at all, a header one byte short, an id cut at 3 of 4 bytes, an id with no value, a
    // value one byte short, and a last entry one byte short.
    for (size_t size : {0, 11, 12 + 3, 12 + 4, 12 + 11, 47})
    {
        MemoryStream shortStream(std::vector<uint8_t>(whole.begin(), whole.begin() + size));
        const StateReadResult r = readState(&shortStream, out, 4);
        EXPECT_FALSE(r.ok) << size;
        // At 47 bytes two whole entries came before the break, and still none is reported.
        EXPECT_EQ(r.count, 0u) << size;
    }
    std::vector<uint8_t> foreign = whole;
    // One changed byte in the tag is enough for a refusal, although the rest of the chunk is
    // intact.
    foreign[0] = 0x54;
    MemoryStream foreignStream(foreign);
    EXPECT_FALSE(readState(&foreignStream, out, 4).ok);
    for (auto failure : {FailingStream::Failure::Error, FailingStream::Failure::Short})
        for (int64_t limit : {0, 12, 20, 40})
        {
            // The limits stop the stream before the header, right after it, halfway through the
            // first value (16 to 24) and between the third entry's id and value (36 + 4).
            FailingStream failing(limit, failure, whole);
            EXPECT_FALSE(readState(&failing, out, 4).ok) << limit;
        }
}

} // namespace
} // namespace kiv

// The state streams: round trip, seeking, reading and writing at the edges, and failing on purpose.
#include "hosting/memory_stream.h"
#include "trickle_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace kiv::host
{
namespace
{

using Steinberg::IBStream;
using Steinberg::int32;
using Steinberg::int64;
using Steinberg::kInvalidArgument;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;

// Runs the in-memory state stream, a stream that fails or goes short at a limit, and one that
// reads in small pieces through plain reads, writes and seeks. One cursor serves reading and
// writing, so bytes just written are read back only after a rewind. The table-driven cases build
// new streams for each row, so that no row inherits a moved cursor or a partly used limit.
TEST(HostMemoryStream, WritesThenReadsBack)
{
    MemoryStream stream;
    char text[] = "KVPS";
    int32 written = 0;
    ASSERT_EQ(kResultOk, stream.write(text, 4, &written));
    EXPECT_EQ(4, written);
    ASSERT_EQ(4u, stream.bytes().size());
    stream.rewind();
    // Zeroed because the four bytes come back without a terminator; EXPECT_STREQ relies on the
    // zero left at back[4].
    char back[8]{};
    int32 read = 0;
    ASSERT_EQ(kResultOk, stream.read(back, 8, &read));
    EXPECT_EQ(4, read); // a short read at the end is not an error
    EXPECT_STREQ("KVPS", back);
    ASSERT_EQ(kResultOk, stream.read(back, 8, &read));
    EXPECT_EQ(0, read);
}

TEST(HostMemoryStream, Seeking)
{
    struct Case
    {
        int64 pos;
        int32 mode;
        Steinberg::tresult answer;
        int64 position; // afterwards; the cursor starts at 2 in a stream of 4 bytes
    } cases[] = {
        {0, IBStream::kIBSeekSet, kResultOk, 0},
        {-1, IBStream::kIBSeekSet, kResultFalse, 2},
        {1, IBStream::kIBSeekCur, kResultOk, 3},
        {-3, IBStream::kIBSeekCur, kResultFalse, 2},
        {-4, IBStream::kIBSeekEnd, kResultOk, 0},
        {6, IBStream::kIBSeekEnd, kResultOk, 10},
        {std::numeric_limits<int64>::max(), IBStream::kIBSeekCur, kResultFalse, 2},
        {0, 7, kInvalidArgument, 2},
    };
    // From the cursor, -3 gives 2 - 3 = -1 and is refused; from the end, -4 gives 4 - 4 = 0, and 6
    // gives 10, which is allowed although it lies past the last byte. The largest int64 added to 2
    // would overflow, so it must be refused too. Each refusal leaves the cursor at 2.
    for (const auto& c : cases)
    {
        MemoryStream stream({1, 2, 3, 4});
        stream.seek(2, IBStream::kIBSeekSet, nullptr);
        int64 result = -99;
        EXPECT_EQ(c.answer, stream.seek(c.pos, c.mode, &result)) << c.pos << " mode " << c.mode;
        EXPECT_EQ(c.position, stream.position()) << c.pos << " mode " << c.mode;
        // The reported position is compared for successful seeks alone; what a refused seek leaves
        // in it is not fixed here.
        if (c.answer == kResultOk)
        {
            EXPECT_EQ(c.position, result);
        }
    }
}

TEST(HostMemoryStream, WritingPastTheEndFillsWithZeros)
{
    MemoryStream stream({9});
    stream.seek(3, IBStream::kIBSeekSet, nullptr);
    char byte = 7;
    // One byte is stored and the cursor stands at 3, so the new byte lands at index 3 and indexes
    // 1 and 2 become zero. The null count pointer is accepted.
    ASSERT_EQ(kResultOk, stream.write(&byte, 1, nullptr));
    EXPECT_EQ((std::vector<uint8_t>{9, 0, 0, 7}), stream.copyBytes());
}

TEST(HostMemoryStream, RefusesBadArguments)
{
    MemoryStream stream({1, 2});
    char buffer[4];
    // Starts non-zero, so the check after the first refused read shows that the count was reset.
    int32 count = 5;
    EXPECT_EQ(kInvalidArgument, stream.read(buffer, -1, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(kInvalidArgument, stream.read(nullptr, 2, &count));
    EXPECT_EQ(kInvalidArgument, stream.write(buffer, -1, &count));
    EXPECT_EQ(kInvalidArgument, stream.tell(nullptr));
    // A null buffer is fine when no bytes are asked for. The position check below covers this call
    // and the refused ones above.
    EXPECT_EQ(kResultOk, stream.read(nullptr, 0, &count));
    EXPECT_EQ(0, stream.position());
}

TEST(HostFailingStream, FailsOrGoesShortAtTheLimit)
{
    struct Case
    {
        FailingStream::Failure failure;
        int32 asked;
        Steinberg::tresult answer;
        int32 moved;
    } cases[] = {
        {FailingStream::Failure::Error, 3, kResultOk, 3},    {FailingStream::Failure::Error, 4, kResultOk, 4},
        {FailingStream::Failure::Error, 5, kResultFalse, 0}, {FailingStream::Failure::Short, 5, kResultOk, 4},
        {FailingStream::Failure::Short, 4, kResultOk, 4},
    };
    for (const auto& c : cases)
    {
        // The data is longer than the limit of 4, so a short count here comes from the limit and
        // not from the end of the data. Asking for 5 tells the modes apart: Error refuses the
        // whole call and moves 0, while Short moves 4 and still answers kResultOk.
        FailingStream reading(4, c.failure, {1, 2, 3, 4, 5, 6, 7, 8});
        char buffer[8]{};
        int32 moved = -1;
        EXPECT_EQ(c.answer, reading.read(buffer, c.asked, &moved)) << c.asked;
        EXPECT_EQ(c.moved, moved) << c.asked;
        EXPECT_EQ(c.moved, reading.position());

        // Writing gets its own stream, because the read above has used up its limit; this one
        // starts empty, so its size equals the bytes moved.
        FailingStream writing(4, c.failure);
        moved = -1;
        EXPECT_EQ(c.answer, writing.write(buffer, c.asked, &moved)) << c.asked;
        EXPECT_EQ(c.moved, moved) << c.asked;
        EXPECT_EQ(static_cast<size_t>(c.moved), writing.bytes().size());
    }
}

// The limit is a running total. After 4 of 6 bytes, another 4 would make 8 and are refused without
// using up anything, so 2 more still fit; after that even a single byte fails.
TEST(HostFailingStream, LimitCountsAcrossCalls)
{
    FailingStream stream(6, FailingStream::Failure::Error, {1, 2, 3, 4, 5, 6, 7, 8});
    char buffer[4];
    int32 moved = 0;
    EXPECT_EQ(kResultOk, stream.read(buffer, 4, &moved));
    EXPECT_EQ(kResultFalse, stream.read(buffer, 4, &moved));
    EXPECT_EQ(kResultOk, stream.read(buffer, 2, &moved));
    EXPECT_EQ(kResultFalse, stream.read(buffer, 1, &moved));
    stream.setSeekFails(true);
    stream.setTellFails(true);
    int64 pos = 0;
    EXPECT_EQ(kResultFalse, stream.seek(0, IBStream::kIBSeekSet, &pos));
    EXPECT_EQ(kResultFalse, stream.tell(&pos));
}

TEST(HostTrickleStream, HandsOutAFewBytesPerReadAndWritesWhole)
{
    TrickleStream stream({1, 2, 3, 4, 5});
    uint8_t buffer[8]{};
    int32 moved = -1;
    // Each read asks for four bytes and gets one while still answering kResultOk, so a reader has
    // to loop on the moved count instead of expecting a full buffer.
    for (uint8_t expected = 1; expected <= 5; ++expected)
    {
        ASSERT_EQ(kResultOk, stream.read(buffer, 4, &moved));
        EXPECT_EQ(1, moved);
        EXPECT_EQ(expected, buffer[0]);
    }
    ASSERT_EQ(kResultOk, stream.read(buffer, 4, &moved));
    EXPECT_EQ(0, moved) << "the end reads nothing";
    // Five reads that gave a byte plus the empty one at the end.
    EXPECT_EQ(6, stream.readCalls());

    TrickleStream three({1, 2, 3, 4, 5}, 3);
    ASSERT_EQ(kResultOk, three.read(buffer, 8, &moved));
    EXPECT_EQ(3, moved);
    // The piece size of 3 caps reads only; all 8 bytes are written in one call.
    ASSERT_EQ(kResultOk, three.write(buffer, 8, &moved));
    EXPECT_EQ(8, moved);
}

} // namespace
} // namespace kiv::host

// The little-endian byte writer and reader: field layout, the ends of the buffer, and whole runs over a
// stream.
#include "framework/byte_packing.h"

#include "hosting/memory_stream.h"
#include "trickle_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kiv
{
namespace
{

// Pins down the byte format shared by ByteWriter and ByteReader, then how each behaves at the end
// of its buffer, then the transfer of a whole buffer to and from a stream. The first test compares
// against bytes written out by hand, so a mistake made alike in writer and reader would still
// show.
TEST(BytePacking, FieldsGoLeastSignificantByteFirstAndComeBackTheSame)
{
    uint8_t buffer[24] = {};
    ByteWriter writer(buffer, sizeof buffer);
    writer.u8(0xAB);
    writer.u16(0x1234);
    writer.u32(0xA1B2C3D4);
    writer.f64(1.0);
    writer.raw("KV", 2);
    // 1 + 2 + 4 + 8 + 2 bytes: the fields are packed without padding.
    EXPECT_EQ(writer.size(), 17u);
    EXPECT_FALSE(writer.overflowed());
    // 1.0 is 0x3FF0000000000000 as a double, so its eight bytes end in F0 3F.
    const std::vector<uint8_t> expected = {0xAB, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0,  0,
                                           0,    0,    0,    0,    0xF0, 0x3F, 'K',  'V'};
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 17), expected);

    ByteReader reader(buffer, 17);
    EXPECT_EQ(reader.u8(), 0xAB);
    EXPECT_EQ(reader.u16(), 0x1234);
    EXPECT_EQ(reader.u32(), 0xA1B2C3D4u);
    EXPECT_EQ(reader.f64(), 1.0);
    EXPECT_TRUE(reader.match("KV", 2));
    EXPECT_FALSE(reader.exhausted());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    ByteWriter again(buffer, 8);
    again.f64(nan);
    // Tested with isnan because a NaN is not equal even to itself.
    EXPECT_TRUE(std::isnan(ByteReader(buffer, 8).f64())) << "a NaN's bits survive";
    // Offset 3 skips the u8 and the u16. The eight bytes from there are the u32 and the first four
    // zero bytes of the double, which form the high half of the result.
    EXPECT_EQ(ByteReader(expected.data() + 3, 8).u64(), 0x00000000A1B2C3D4u);
}

TEST(BytePacking, NeitherSideGoesPastTheEndOfItsBuffer)
{
    uint8_t buffer[6] = {9, 9, 9, 9, 9, 9};
    // The writer is told of 5 bytes out of 6; the last 9 is a sentinel that must survive.
    ByteWriter writer(buffer, 5);
    writer.u32(0x01020304);
    writer.u16(0xFFFF); // does not fit: dropped whole
    EXPECT_TRUE(writer.overflowed());
    EXPECT_EQ(writer.size(), 4u);
    // One byte is still free after the dropped u16, so this smaller write succeeds even after an
    // overflow. The two raw bytes then find no room.
    writer.u8(5);
    writer.raw("xy", 2);
    EXPECT_EQ(writer.size(), 5u);
    EXPECT_EQ(buffer[4], 5);
    EXPECT_EQ(buffer[5], 9);

    ByteReader reader(buffer, 5);
    EXPECT_EQ(reader.u32(), 0x01020304u);
    EXPECT_EQ(reader.u16(), 0) << "past the end reads 0";
    EXPECT_TRUE(reader.exhausted());
    // The fifth byte holds 5 and was never returned, yet this reads 0: unlike the writer, the
    // reader does not go on with smaller fields after a failed read.
    EXPECT_EQ(reader.u8(), 0);
    EXPECT_FALSE(ByteReader(buffer, 1).match("ab", 2));
}

TEST(BytePacking, WholeRunsOverAStream)
{
    uint8_t packed[12];
    ByteWriter writer(packed, sizeof packed);
    writer.u32(7);
    writer.f64(0.5);
    host::MemoryStream stream;
    ASSERT_TRUE(writer.writeTo(stream));
    // The limit is one byte less than the 12 that are packed.
    host::FailingStream failing(11, host::FailingStream::Failure::Short);
    EXPECT_FALSE(writer.writeTo(failing)) << "a short write is a failed one";

    // One byte at a time, pieces that do not divide 12 evenly, and everything at once.
    for (Steinberg::int32 perRead : {1, 5, 12})
    {
        SCOPED_TRACE(perRead);
        host::TrickleStream trickle(stream.copyBytes(), perRead);
        uint8_t back[12] = {};
        ASSERT_TRUE(ByteReader::readFully(trickle, back, sizeof back));
        ByteReader reader(back, sizeof back);
        EXPECT_EQ(reader.u32(), 7u);
        EXPECT_EQ(reader.f64(), 0.5);
        EXPECT_FALSE(ByteReader::readFully(trickle, back, 1)) << "the stream has ended";
    }
    // The error comes after 4 of the 12 bytes, so a read that began well must still be reported as
    // failed.
    host::FailingStream broken(4, host::FailingStream::Failure::Error, stream.copyBytes());
    uint8_t back[12];
    EXPECT_FALSE(ByteReader::readFully(broken, back, sizeof back));
}

} // namespace
} // namespace kiv

// The writer: files read back byte for byte, and the variable-length quantities at their boundaries.
#include "smf/smf_reader.h"
#include "smf/smf_writer.h"
#include "smf_bytes.h"

#include <gtest/gtest.h>

namespace
{

using namespace kiv::smf;
using namespace kiv::smf::test;

// Checks the writer in both directions: whole files are read and written back unchanged, and
// single events at chosen ticks must give exact bytes and read back at the same tick. Files with
// running status would not suit the first test, since they come back longer. The last check covers
// a delta time too large to encode.
TEST(SmfWriterTest, WritesBackWhatItReadByteForByte)
{
    // No running status and an end of track in each: what the writer itself writes.
    const Bytes files[] = {
        fileBytes(KIV_SMF_FIXTURES "/cc_lissor_demo.mid"),
        join({header(1, 2, 0xE728),
              trackChunk({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xF7, 0x01, 0xF8, 0x00, 0xFF, 0x2F, 0x00}),
              trackChunk({0xFF, 0xFF, 0xFF, 0x7F, 0xE0, 0x7F, 0x7F, 0x00, 0xFF, 0x2F, 0x00})}),
    };
    for (const Bytes& file : files)
        EXPECT_EQ(writeSmf(readSmf(file)), file);
}

TEST(SmfWriterTest, DeltaTimesTakeTheFewestBytes)
{
    // The pairs sit on both sides of each length change, at 7, 14, 21 and 28 bits: 0x7F fits one
    // byte, while 0x80 splits into the groups 1 and 0 and becomes 81 00.
    const struct
    {
        uint64_t ticks;
        Bytes vlq;
    } cases[] = {{0, {0x00}},
                 {0x7F, {0x7F}},
                 {0x80, {0x81, 0x00}},
                 {0x3FFF, {0xFF, 0x7F}},
                 {0x4000, {0x81, 0x80, 0x00}},
                 {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
                 {0x200000, {0x81, 0x80, 0x80, 0x00}},
                 {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const auto& c : cases)
    {
        File file;
        file.format = 0;
        Event e;
        e.tick = c.ticks;
        // The rest is left at its defaults, on which the expected bytes depend: division 480, a
        // channel event and two zero data bytes.
        e.status = 0xB0;
        file.tracks.push_back({{e}});
        const Bytes bytes = writeSmf(file);
        // The end of track is expected although the File holds none: the writer adds it.
        const Bytes want =
            join({header(0, 1, 480), trackChunk(join({c.vlq, {0xB0, 0, 0, 0x00, 0xFF, 0x2F, 0x00}}))});
        EXPECT_EQ(bytes, want) << c.ticks;
        EXPECT_EQ(readSmf(bytes).tracks[0].events[0].tick, c.ticks);
    }
    File tooFar;
    Event e;
    e.tick = 0x10000000;
    // One more than 0x0FFFFFFF, the largest value four bytes of seven bits can hold.
    tooFar.tracks.push_back({{e}});
    EXPECT_THROW(writeSmf(tooFar), std::length_error);
}

} // namespace

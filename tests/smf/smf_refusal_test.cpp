// Damaged files, each refused with one line that names the byte offset where the damage is found.
#include "smf/smf_error.h"
#include "smf/smf_reader.h"
#include "smf_bytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

using namespace kiv::smf;
using namespace kiv::smf::test;

// Feeds the reader files with one defect each and checks the SmfError that comes back. A row of
// the table gives the bytes, the offset the error must report and a fragment of its reason; the
// parameterised test runs once per row. The rows are built from kGood, cut and the byte builders,
// so their offsets follow from the layout those produce.
struct Damaged
{
    const char* name;
    Bytes file;
    size_t offset;
    const char* reason; // a part of the message
};

// Thirty bytes: 14 of header, 8 of chunk header, 8 of body. It must stay above kDamaged, whose
// initialisers copy it while the file's objects are set up in order of definition.
const Bytes kGood = oneTrack({0x00, 0xB0, 11, 64, 0x00, 0xFF, 0x2F, 0x00});

// Takes a copy, so kGood stays whole for the next row. The size must not exceed the original's, or
// resize would pad with zeros instead of cutting.
Bytes cut(Bytes b, size_t size)
{
    b.resize(size);
    return b;
}

// With the usual 6-byte header the header length is at 4, format at 8, track count at 10, division
// at 12, the first track's length at 18 and its body from 22. A length running past its end is
// reported at the length field for chunks, but just after the length for events: in 00 FF 03 10
// the length is byte 25 and the error names 26. A missing byte is reported where it should have
// been, as 25 for a note-on with one data byte.
const Damaged kDamaged[] = {
    {"no MIDI file at all", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, 0, "not a Standard MIDI File"},
    {"the header cut short", cut(kGood, 11), 4,
     "a header length of 6 runs past the end of the file (3 bytes left)"},
    {"the header cut short in its first word", cut(kGood, 6), 4, "cut short inside the header"},
    {"a chunk header cut short", cut(kGood, 18), 18, "cut short inside a chunk header"},
    {"a chunk cut short, its length past the end", cut(kGood, 25), 18,
     "a chunk length of 8 runs past the end of the file (3 bytes left)"},
    {"a chunk length past the end",
     join({header(0, 1, 480), {'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xFF, 0x00}}), 18,
     "runs past the end of the file"},
    {"a header length past the end",
     {'M', 'T', 'h', 'd', 0, 0, 1, 0, 0, 0, 0, 1, 1, 0xE0},
     4,
     "a header length of 256 runs past the end"},
    {"a variable-length quantity of 5 bytes", oneTrack({0x81, 0x80, 0x80, 0x80, 0x00, 0xB0, 1, 1}), 22,
     "a variable-length quantity of more than 4 bytes"},
    {"running status with no status before it", oneTrack({0x00, 0x40, 0x7F, 0x00, 0xFF, 0x2F, 0x00}), 23,
     "running status (data byte 0x40) with no status before it"},
    {"a meta length past the end of its track", oneTrack({0x00, 0xFF, 0x03, 0x10, 'a', 'b'}), 26,
     "a meta length of 16 runs past its track (2 bytes left)"},
    {"a SysEx length past the end of its track", oneTrack({0x00, 0xF0, 0x05, 0x7E, 0xF7}), 25,
     "a SysEx length of 5 runs past its track"},
    {"a tempo of no bytes, which crashed the library used before",
     oneTrack({0x00, 0xFF, 0x51, 0x00, 0x00, 0xFF, 0x2F, 0x00}), 26,
     "a meta event of type 0x51 with 0 bytes, where it has 3"},
    {"a tempo of zero", oneTrack({0x00, 0xFF, 0x51, 0x03, 0, 0, 0}), 26, "a tempo of 0 microseconds"},
    {"a channel message cut short by its track", oneTrack({0x00, 0x90, 60}), 25,
     "cut short inside a channel message"},
    {"a status byte where a data byte belongs", oneTrack({0x00, 0x90, 60, 0x90, 0x00, 0xFF, 0x2F, 0x00}), 25,
     "a status byte 0x90 where the channel message 0x90 has its data"},
    {"a system real-time status in a track", oneTrack({0x00, 0xF8}), 23, "status 0xF8, which has no place"},
    {"events after the end of track", oneTrack({0x00, 0xFF, 0x2F, 0x00, 0x00, 0xB0, 1, 1}), 26,
     "the track goes on after its end-of-track event"},
    {"format 2", join({header(2, 1, 480), trackChunk({0x00, 0xFF, 0x2F, 0x00})}), 8, "format 2 (independent"},
    {"an unknown format", join({header(3, 1, 480), trackChunk({0x00, 0xFF, 0x2F, 0x00})}), 8,
     "format 3 is no MIDI"},
    {"format 0 of two tracks", join({header(0, 2, 480), trackChunk({0x00, 0xFF, 0x2F, 0x00})}), 10,
     "a format 0 file of 2 tracks"},
    {"a division of no ticks", join({header(0, 1, 0), trackChunk({0x00, 0xFF, 0x2F, 0x00})}), 12,
     "a division of 0 ticks per quarter note"},
    {"an SMPTE rate that is none", join({header(0, 1, 0xE001), trackChunk({0x00, 0xFF, 0x2F, 0x00})}), 12,
     "an SMPTE division of 32 frames"},
    {"fewer tracks than the header names", join({header(1, 2, 480), trackChunk({0x00, 0xFF, 0x2F, 0x00})}),
     26, "the header names 2 tracks, the file ends after 1"},
};

// Test names and failures show the case's name rather than its bytes.
void PrintTo(const Damaged& c, std::ostream* os)
{
    *os << c.name;
}

class SmfRefusalTest : public ::testing::TestWithParam<Damaged>
{
};

TEST_P(SmfRefusalTest, IsRefusedWithOneLineAtItsOffset)
{
    const Damaged& d = GetParam();
    try
    {
        readSmf(d.file);
        // Reached only if the reader accepts the damaged file. An exception of another type is not
        // caught here and fails the test through GoogleTest.
        ADD_FAILURE() << d.name << ": read";
    }
    catch (const SmfError& e)
    {
        EXPECT_EQ(e.offset(), d.offset) << d.name << ": " << e.what();
        // Only a fragment is compared, so the wording around it may change without touching the
        // table.
        EXPECT_NE(e.reason().find(d.reason), std::string::npos) << d.name << ": " << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the offset, for example "byte 22: ".
        EXPECT_EQ(std::string(e.what()).rfind("byte " + std::to_string(d.offset) + ": ", 0), 0u) << e.what();
    }
}

// Rows are named by index because their descriptions contain spaces and commas, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, SmfRefusalTest, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return "file" + std::to_string(info.index); });

} // namespace

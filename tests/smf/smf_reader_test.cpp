// Well-formed files built from bytes read as they mean: running status, SysEx, tempo changes, SMPTE time,
// the largest delta time and two tracks merged in time order.
#include "smf/merged_events.h"
#include "smf/smf_reader.h"
#include "smf/tempo_map.h"
#include "smf_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace
{

using namespace kiv::smf;
using namespace kiv::smf::test;

// One line per event of every track in time order: "<tick> <seconds> <track> <kind> <bytes in hex>", the
// end of track left out.
std::string described(const Bytes& bytes)
{
    const File file = readSmf(bytes);
    const TempoMap map(file);
    std::string text;
    for (const TrackEvent& te : mergedEvents(file))
    {
        const Event& e = *te.event;
        // body() ends every track with this event, so the expected texts would otherwise repeat it
        // in each case.
        if (e.kind == EventKind::Meta && e.status == meta::kEndOfTrack)
            continue;
        // Holds just the fixed part of a line; data and payload bytes are appended to text one at
        // a time, so a long SysEx cannot overflow it.
        char line[64];
        // Seconds are rounded to six significant digits: tick 496 at 480 ticks a quarter and 120
        // BPM is 0.51666... and prints as 0.516667. The kind's letter is picked by the enum's
        // numeric value, so reordering EventKind changes the output. For a meta event the status
        // printed is its type, such as 51, not FF.
        std::snprintf(line, sizeof line, "%llu %.6g %zu %c %02x", static_cast<unsigned long long>(e.tick),
                      map.seconds(e.tick), te.track, "CSEM"[static_cast<int>(e.kind)], e.status);
        text += line;
        // The count depends on the status, so a program change (0xC3) prints one data byte and a
        // note-on two.
        if (e.kind == EventKind::Channel)
            for (int i = 0; i < Event::dataBytes(e.status); ++i)
            {
                std::snprintf(line, sizeof line, " %02x", e.data[i]);
                text += line;
            }
        // The payload excludes the length: F0 03 7E 7F 09 in the file prints as "f0 7e 7f 09".
        for (uint8_t b : e.payload)
        {
            std::snprintf(line, sizeof line, " %02x", b);
            text += line;
        }
        text += "\n";
    }
    return text;
}

// Delta time 0, then the end-of-track meta event with length 0. It must stay defined above kFiles,
// whose initialisers reach it through body(): objects in one file are initialised in order of
// definition, and a later kEnd would still be empty.
const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

// Joins the events, which carry their own delta times, and closes the track. An event may omit its
// status byte to use running status from the one before.
Bytes body(std::initializer_list<Bytes> events)
{
    Bytes out = join(events);
    out.insert(out.end(), kEnd.begin(), kEnd.end());
    return out;
}

// One case: the file's bytes and the exact text described() must give for them.
struct WellFormed
{
    const char* name;
    Bytes file;
    const char* events;
};

// Delta times are variable-length, seven bits a byte: 83 60 is 3 * 128 + 96 = 480 ticks, one
// quarter in most cases here. The tempo 0F 42 40 is 1000000 microseconds a quarter, so the 480
// ticks after it take 1 s and end at 1.5. In an SMPTE division the high byte is the negated frame
// rate: E7 28 is 25 * 40 = 1000 ticks a second. E3 50 means 30000 / 1001 frames of 80 ticks, so
// 28800 ticks last 12.012 s.
const WellFormed kFiles[] = {
    {"running status over channel messages of one and two data bytes",
     oneTrack(body({{0x00, 0x90, 60, 100}, {0x83, 0x60, 64, 90}, {0x00, 60, 0}, {0x00, 0xC3, 5}, {0x10, 7}})),
     "0 0 0 C 90 3c 64\n480 0.5 0 C 90 40 5a\n480 0.5 0 C 90 3c 00\n480 0.5 0 C c3 05\n496 0.516667 0 C c3 "
     "07\n"},
    {"every channel message, pitch bend's 14 bits kept as two bytes",
     oneTrack(body({{0x00, 0x81, 60, 64},
                    {0x00, 0xA2, 61, 33},
                    {0x00, 0xB3, 11, 127},
                    {0x00, 0xC4, 127},
                    {0x00, 0xD5, 77},
                    {0x00, 0xE6, 0x7F, 0x7F}})),
     "0 0 0 C 81 3c 40\n0 0 0 C a2 3d 21\n0 0 0 C b3 0b 7f\n0 0 0 C c4 7f\n0 0 0 C d5 4d\n0 0 0 C e6 7f "
     "7f\n"},
    {"SysEx, an escape continuing it, and running status after them",
     oneTrack(body({{0x00, 0xB0, 7, 100},
                    {0x00, 0xF0, 0x03, 0x7E, 0x7F, 0x09},
                    {0x00, 0xF7, 0x02, 0x01, 0xF7},
                    {0x00, 0xF7, 0x01, 0xF8},
                    {0x00, 8, 90}})),
     "0 0 0 C b0 07 64\n0 0 0 S f0 7e 7f 09\n0 0 0 E f7 01 f7\n0 0 0 E f7 f8\n0 0 0 C b0 08 5a\n"},
    {"a tempo change mid-file: 120 BPM for a quarter, then 60",
     oneTrack(body(
         {{0x00, 0xB0, 11, 1}, {0x83, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}, {0x83, 0x60, 0xB0, 11, 2}})),
     "0 0 0 C b0 0b 01\n480 0.5 0 M 51 0f 42 40\n960 1.5 0 C b0 0b 02\n"},
    {"meta events: track name, time signature, and an unknown one skipped by its length",
     oneTrack(body({{0x00, 0xFF, 0x03, 0x02, 'P', 'f'},
                    {0x00, 0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08},
                    {0x00, 0xFF, 0x7F, 0x03, 0x00, 0x00, 0x41},
                    {0x00, 0xB0, 1, 2}})),
     "0 0 0 M 03 50 66\n0 0 0 M 58 03 02 18 08\n0 0 0 M 7f 00 00 41\n0 0 0 C b0 01 02\n"},
    {"SMPTE division, 25 frames of 40 ticks: a millisecond a tick whatever the tempo says",
     join({header(0, 1, 0xE728),
           trackChunk(body({{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}, {0x87, 0x68, 0xB0, 11, 64}}))}),
     "0 0 0 M 51 0f 42 40\n1000 1 0 C b0 0b 40\n"},
    {"SMPTE division at 29.97 frames a second (drop-frame 30)",
     join({header(0, 1, 0xE350), trackChunk(body({{0x81, 0xE1, 0x00, 0xB0, 11, 64}}))}),
     "28800 12.012 0 C b0 0b 40\n"},
    {"the largest variable-length quantity, 0x0FFFFFFF ticks",
     oneTrack(body({{0xFF, 0xFF, 0xFF, 0x7F, 0xB0, 11, 64}})), "268435455 279620 0 C b0 0b 40\n"},
    {"two tracks merged in time order, the first track first at a tie",
     join({header(1, 2, 480),
           trackChunk(body({{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, {0x83, 0x60, 0xB0, 1, 1}})),
           trackChunk(body({{0x81, 0x70, 0xB1, 2, 2}, {0x81, 0x70, 0xB1, 3, 3}}))}),
     "0 0 0 M 51 07 a1 20\n240 0.25 1 C b1 02 02\n480 0.5 0 C b0 01 01\n480 0.5 1 C b1 03 03\n"},
    {"an unknown chunk and a longer header are skipped",
     join({{'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 0, 0, 1, 0x01, 0xE0, 0xAA, 0xBB},
           {'X', 'F', 'I', 'H', 0, 0, 0, 2, 0x01, 0x02},
           trackChunk(body({{0x00, 0xB0, 1, 1}}))}),
     "0 0 0 C b0 01 01\n"},
};

// Test names and failures show the case's name rather than its bytes.
void PrintTo(const WellFormed& c, std::ostream* os)
{
    *os << c.name;
}

class SmfReaderTest : public ::testing::TestWithParam<WellFormed>
{
};

TEST_P(SmfReaderTest, ReadsEachEventAtItsTime)
{
    EXPECT_EQ(described(GetParam().file), GetParam().events);
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so the index
// serves as the name and the descriptive text is left to PrintTo.
INSTANTIATE_TEST_SUITE_P(WellFormedFiles, SmfReaderTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return "file" + std::to_string(info.index); });

// The map still needs one point when the file has no tempo event: 500000 microseconds a quarter,
// 60000000 / 500000 = 120 BPM, which puts tick 480 at half a second.
TEST(SmfTempoMapTest, AFileWithoutTempoRunsAt120Bpm)
{
    const File file = readSmf(oneTrack(body({{0x83, 0x60, 0xB0, 11, 100}})));
    const TempoMap map(file);
    ASSERT_EQ(map.points().size(), 1u);
    EXPECT_DOUBLE_EQ(TempoMap::bpm(map.points()[0].microsPerQuarter), 120.0);
    EXPECT_DOUBLE_EQ(map.seconds(480), 0.5);
}

} // namespace

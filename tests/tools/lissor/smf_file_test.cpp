// MIDI files as sequences: what is written is read back, at the file's tempi.
#include "lissor/smf_file.h"
#include "smf/smf_file_bytes.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{

using namespace kiv::host;
using namespace kiv::lissor;
namespace fs = std::filesystem;

// Sequences are written with writeSmf and read back with readSmf, or raw bytes are put in a file
// for readSmf alone. Tests take their file names from track(), which notes each one so that
// TearDown removes it; path() only builds a name. Times are compared in seconds, so the conversion
// through ticks and tempo is tested as well.
class SmfFileTest : public ::testing::Test
{
protected:
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    fs::path path(const char* name) const
    {
        return fs::temp_directory_path() /
               (std::string("lissor_smf_") + std::to_string(::getpid()) + "_" + name);
    }
    void TearDown() override
    {
        // Removing a file that was never created is no error, so a test may fail before it writes.
        for (const fs::path& p : written)
            fs::remove(p);
    }
    fs::path track(const char* name)
    {
        // The name is noted before the file exists, so a failed assertion later in the test still
        // leaves it to TearDown.
        written.push_back(path(name));
        return written.back();
    }
    std::vector<fs::path> written;
};

TEST_F(SmfFileTest, EveryKindSurvivesARoundTripAtItsTime)
{
    MidiSequence s;
    s.tempi = {{0.0, 0.0, 90.0}, {16.0 / 3.0, 8.0, 150.0}}; // 8 beats at 90 BPM take 5.333 s
    s.durationSeconds = 10.0;
    // Pitch bend carries its whole 14-bit value in data1, tried at both ends and the centre. The
    // two messages at 6.0 s must keep their order. Those after 5.333 s depend on the second tempo:
    // 9.0 s is beat 8 + 3.667 * 150 / 60 = 17.17.
    s.messages = {
        {0.0, -1, MidiKind::ControlChange, 0, 11, 0},  {0.25, -1, MidiKind::ControlChange, 0, 11, 127},
        {0.5, -1, MidiKind::NoteOn, 2, 60, 100},       {0.9, -1, MidiKind::NoteOff, 2, 60, 0},
        {1.0, -1, MidiKind::PitchBend, 1, 0, 0},       {1.1, -1, MidiKind::PitchBend, 1, 8192, 0},
        {1.2, -1, MidiKind::PitchBend, 1, 16383, 0},   {2.0, -1, MidiKind::ChannelPressure, 15, 0, 77},
        {3.0, -1, MidiKind::PolyPressure, 4, 64, 33},  {4.0, -1, MidiKind::ProgramChange, 9, 5, 0},
        {6.0, -1, MidiKind::ControlChange, 3, 74, 64}, {6.0, -1, MidiKind::NoteOn, 0, 72, 1},
        {9.0, -1, MidiKind::NoteOff, 0, 72, 0},
    };
    const fs::path file = track("round_trip.mid");
    writeSmf(file.string(), s);
    const MidiSequence back = readSmf(file.string());

    // A wrong count ends the test here, before the elements are indexed.
    ASSERT_EQ(back.tempi.size(), 2u);
    // Files keep whole microseconds per quarter note.
    EXPECT_NEAR(back.tempi[0].bpm, 90.0, 1e-3);
    EXPECT_NEAR(back.tempi[1].bpm, 150.0, 1e-3);
    EXPECT_NEAR(back.tempi[1].seconds, 16.0 / 3.0, 1e-3);
    EXPECT_NEAR(back.tempoAt(7.0), 150.0, 1e-3);
    ASSERT_EQ(back.messages.size(), s.messages.size());
    for (size_t i = 0; i < s.messages.size(); ++i)
    {
        SCOPED_TRACE(i);
        const MidiMessage& want = s.messages[i];
        const MidiMessage& got = back.messages[i];
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.channel, want.channel);
        EXPECT_EQ(got.data1, want.data1);
        EXPECT_EQ(got.data2, want.data2);
        EXPECT_NEAR(got.seconds, want.seconds, 0.002); // file times are ticks
    }
}

TEST_F(SmfFileTest, TempoChangesAndNoteEndsSitWhereTheFilesBeforeHadThem)
{
    // 120 BPM, then 60 from beat 2 (1 s); a note from 0 to 1 s, CC 7 at 0 and at 1 s.
    MidiSequence s;
    s.tempi = {{0.0, 0.0, 120.0}, {1.0, 2.0, 60.0}};
    s.messages = {{0.0, -1, MidiKind::NoteOn, 0, 60, 100},
                  {0.0, -1, MidiKind::ControlChange, 0, 7, 1},
                  {1.0, -1, MidiKind::NoteOff, 0, 60, 0},
                  {1.0, -1, MidiKind::ControlChange, 0, 7, 2}};
    const fs::path file = track("order.mid");
    writeSmf(file.string(), s);
    const kiv::smf::File written = kiv::smf::readSmfFile(file, "order.mid");
    ASSERT_EQ(written.tracks.size(), 1u);
    std::ostringstream order;
    for (const kiv::smf::Event& e : written.tracks[0].events)
    {
        order << e.tick << (e.kind == kiv::smf::EventKind::Meta ? " meta " : " ") << int{e.status};
        if (e.kind == kiv::smf::EventKind::Channel)
            order << "/" << int{e.data[1]};
        order << "\n";
    }
    // The first tempo after the first message of its tick; the later one before the message at its tick,
    // after the note end due there; a note end as a note on of velocity 0.
    EXPECT_EQ(order.str(),
              "0 144/100\n0 meta 81\n0 176/1\n1200 144/0\n1200 meta 81\n1200 176/2\n1200 meta 47\n");
}

TEST_F(SmfFileTest, AFileWithoutTempoPlaysAt120Bpm)
{
    // Format 0, 480 ticks per quarter, one track of 9 bytes: CC 11 = 100 on channel 1 at tick 480, end of
    // track.
    const unsigned char bytes[] = {'M',  'T',  'h',  'd', 0,   0,    0,    6,    0,   0, 0,
                                   1,    0x01, 0xE0, 'M', 'T', 'r',  'k',  0,    0,   0, 9,
                                   0x83, 0x60, 0xB0, 11,  100, 0x00, 0xFF, 0x2F, 0x00};
    fs::path file = track("no_tempo.mid");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    const MidiSequence s = readSmf(file.string());
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_NEAR(s.messages[0].seconds, 0.5, 1e-6);
    EXPECT_NEAR(s.tempoAt(0.0), 120.0, 1e-6);
}

TEST_F(SmfFileTest, AnEventBeyondTheRenderCapIsRefusedAtItsOffset)
{
    // CC 11 at 2 s (tick 1920 at 120 BPM), end of track at 3 s.
    const unsigned char bytes[] = {'M',  'T',  'h',  'd', 0,   0,    0,    6,    0,    0,   0,
                                   1,    0x01, 0xE0, 'M', 'T', 'r',  'k',  0,    0,    0,   10,
                                   0x8F, 0x00, 0xB0, 11,  100, 0x87, 0x40, 0xFF, 0x2F, 0x00};
    fs::path file = track("long.mid");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    EXPECT_EQ(readSmf(file.string(), 3.0).messages.size(), 1u);
    const struct
    {
        double cap;
        std::string message;
    } refusals[] = {
        {1.0, file.string() +
                  ": byte 22: an event at 2 s (0:02), past the 1 s (0:01) a render may last (--max-length)"},
        {2.5,
         file.string() +
             ": byte 27: an event at 3 s (0:03), past the 2.5 s (0:02) a render may last (--max-length)"},
    };
    for (const auto& r : refusals)
    {
        try
        {
            readSmf(file.string(), r.cap);
            ADD_FAILURE() << r.cap;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(e.what(), r.message);
        }
    }
}

TEST_F(SmfFileTest, MissingOrBrokenFilesAreRefused)
{
    // path() serves here instead of track(), as no file is made.
    EXPECT_THROW(readSmf(path("missing.mid").string()), std::runtime_error);
    fs::path file = track("broken.mid");
    std::ofstream(file, std::ios::binary) << "this is no MIDI file";
    EXPECT_THROW(readSmf(file.string()), std::runtime_error);
    // The folder does not exist, so the file cannot be opened for writing, and that must throw
    // rather than pass unnoticed.
    EXPECT_THROW(writeSmf((path("no_such_folder") / "x.mid").string(), MidiSequence{}), std::runtime_error);
}

// A write that fails partway (here the process's file size limit, as a full disk would) must leave the
// file that was there before whole: a render over an earlier one never ends with neither.
TEST_F(SmfFileTest, AWriteThatFailsPartwayLeavesTheFileBeforeWhole)
{
    const fs::path file = track("kept.mid");
    MidiSequence small;
    small.durationSeconds = 1.0;
    small.messages = {{0.5, -1, MidiKind::NoteOn, 0, 60, 100}};
    writeSmf(file.string(), small);
    std::ifstream in(file, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), {}};
    in.close();
    const size_t messagesBefore = readSmf(file.string()).messages.size();

    MidiSequence large;
    large.durationSeconds = 100.0;
    for (int i = 0; i < 4000; ++i)
        large.messages.push_back({i * 0.02, -1, MidiKind::ControlChange, 0, 11, i % 128});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending us
    rlimit limited = saved;
    limited.rlim_cur = 4096; // the large file takes more than 8 000 bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(writeSmf(file.string(), large), std::runtime_error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    in.open(file, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(after, before);
    EXPECT_EQ(readSmf(file.string()).messages.size(), messagesBefore);
    size_t leftovers = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        leftovers += entry.path() != file && entry.path().filename().string().find(
                                                 file.filename().string()) != std::string::npos
                         ? 1
                         : 0;
    EXPECT_EQ(leftovers, 0u) << "no half-written file stays beside it";
}

} // namespace

// Preset files: what our writer writes is the DAW layout, what our reader takes back, and every broken file
// it refuses with its reason.
#include "hosting/preset_file.h"
#include "hosting/utf8_path.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kiv::host
{
namespace
{

// 32 hexadecimal digits, which the header holds as text and not as 16 binary bytes.
const std::string kClassId = "6B697601111111112222222233333333";

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// A preset file laid out by hand, every field open to a case that breaks it: the chunks' data in the order
// given, then the list.
struct Layout
{
    struct Chunk
    {
        std::string id;
        std::string data;
    };
    struct Entry
    {
        std::string id;
        int64_t offset;
        int64_t size;
    };

    // Places the chunks one after the other behind the 48 byte header: 4 for the magic, 4 for the
    // version, 32 for the class id, 8 for the list offset. In the full layout 'Comp' lies at 48
    // with 15 bytes, 'Cont' at 63 with 2, 'Info' at 65 with 11, and the list follows at 76. The
    // broken cases count on these numbers.
    explicit Layout(std::vector<Chunk> inOrder) : chunks(std::move(inOrder))
    {
        int64_t at = 48;
        for (const Chunk& c : chunks)
        {
            list.push_back({c.id, at, static_cast<int64_t>(c.data.size())});
            at += static_cast<int64_t>(c.data.size());
        }
        listOffset = at;
    }

    // Writes the fields as they stand and checks nothing, so that a case can make them contradict
    // each other. The data comes from chunks and the offsets from list, so changing an entry moves
    // no data.
    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out;
        auto text = [&](const std::string& s) { out.insert(out.end(), s.begin(), s.end()); };
        auto number = [&](int64_t value, int width)
        {
            // Lowest byte first: 1000 in four bytes becomes E8 03 00 00. The cast to unsigned
            // makes the shift of a negative value plain bit work, so -1 becomes four times FF.
            for (int i = 0; i < width; ++i)
                out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
        };
        text(magic);
        number(version, 4);
        text(classId);
        number(listOffset, 8);
        for (const Chunk& c : chunks)
            text(c.data);
        text(listId);
        // A count that is set replaces the true one, while the entries written after it stay the
        // same.
        number(count ? *count : static_cast<int64_t>(list.size()), 4);
        for (const Entry& e : list)
        {
            text(e.id);
            number(e.offset, 8);
            number(e.size, 8);
        }
        return out;
    }

    std::string magic = "VST3";
    int32_t version = 1;
    std::string classId = kClassId;
    std::vector<Chunk> chunks;
    std::vector<Entry> list;
    int64_t listOffset = 0;
    std::string listId = "List";
    // Empty means the real number of entries in list.
    std::optional<int32_t> count;
};

Preset fullPreset()
{
    // The last member, the chunks of other kinds, stays empty. The values have to agree with those
    // in fullLayout, as the tests compare the two.
    return {kClassId, bytesOf("processor state"), bytesOf("ui"), bytesOf("<MetaInfo/>"), {}};
}

Layout fullLayout()
{
    return Layout({{"Comp", "processor state"}, {"Cont", "ui"}, {"Info", "<MetaInfo/>"}});
}

// Leaves out otherChunks, so a test that cares about them compares them itself.
void expectSame(const Preset& expected, const Preset& got)
{
    EXPECT_EQ(expected.classId, got.classId);
    EXPECT_EQ(expected.componentState, got.componentState);
    EXPECT_EQ(expected.controllerState, got.controllerState);
    EXPECT_EQ(expected.metaInfo, got.metaInfo);
}

TEST(HostPresetFile, TheWriterLaysOutTheFileAsDawsDo)
{
    // The expected bytes come from the layout above and not from our reader, so an error that
    // writer and reader share would still show. This also fixes the order of the chunks: 'Comp',
    // 'Cont', 'Info'.
    EXPECT_EQ(fullLayout().bytes(), encodePreset(fullPreset()));
}

TEST(HostPresetFile, WhatTheWriterWritesTheReaderReadsBack)
{
    const Preset withEverything = fullPreset();
    expectSame(withEverything, parsePreset(encodePreset(withEverything)));
    // Parts that are absent have to come back as nullopt and not as empty vectors, which would
    // mean a chunk of no bytes.
    const Preset processorOnly{kClassId, bytesOf("only this"), std::nullopt, std::nullopt, {}};
    expectSame(processorOnly, parsePreset(encodePreset(processorOnly)));
}

TEST(HostPresetFile, FilesRoundTripUnderNamesBeyondAscii)
{
    test::ScratchFolder folder;
    // The u8 literal gives the path its UTF-8 spelling whatever the compiler's own character set
    // is, and utf8Text turns it into the string that the preset functions take.
    const std::string path = utf8Text(folder.path() / u8"Vorlage für Bühne.vstpreset");
    writePresetFile(path, fullPreset());
    expectSame(fullPreset(), readPresetFile(path));
}

TEST(HostPresetFile, ChunksAreFoundInAnyOrderAndUnknownOnesSkipped)
{
    // The data and the list are both in this order, so a reader that went by position instead of
    // id would mix up the parts.
    const Layout reversed(
        {{"Info", "<MetaInfo/>"}, {"Prog", "program data"}, {"Cont", "ui"}, {"Comp", "processor state"}});
    expectSame(fullPreset(), parsePreset(reversed.bytes()));
}

// One way to break a full layout. The lambdas capture nothing and so convert to the plain function
// pointer.
struct BrokenCase
{
    const char* name;
    void (*breakIt)(Layout&);
    size_t keepBytes; // the file is cut after this many bytes
    const char* reason;
};

// Each case changes one thing in the full layout, whose data ends at 76. 'Info' made 4 longer runs
// from 65 to 80, into the list. 'Cont' moved back by one starts at 62, before 'Comp' ends at 63.
// The offset INT64_MAX - 1 plus 2 bytes would overflow a signed sum, so the bounds cannot be
// checked by simply adding. The cut inside the list keeps the header, 28 bytes of data, id and
// count, then one entry of 20 bytes and half of the next.
const BrokenCase kBroken[] = {
    {"header cut short", [](Layout&) {}, 30, "too short"},
    {"another format", [](Layout& l) { l.magic = "RIFF"; }, SIZE_MAX, "no VST 3 preset"},
    {"another version", [](Layout& l) { l.version = 2; }, SIZE_MAX, "format version is 2"},
    {"class id not hex", [](Layout& l) { l.classId = "ZZZZZZZZ111111112222222233333333"; }, SIZE_MAX,
     "32 hexadecimal digits"},
    {"cut inside the data", [](Layout&) {}, 60, "lies outside the file"},
    {"cut inside the list", [](Layout&) {}, 48 + 28 + 8 + 30, "truncated"},
    {"list offset into the header", [](Layout& l) { l.listOffset = 20; }, SIZE_MAX, "lies outside the file"},
    {"no list where it points", [](Layout& l) { l.listId = "Lost"; }, SIZE_MAX, "no chunk list"},
    {"more entries than the file holds", [](Layout& l) { l.count = 1000; }, SIZE_MAX, "truncated"},
    {"negative entry count", [](Layout& l) { l.count = -1; }, SIZE_MAX, "truncated"},
    {"chunk into the list", [](Layout& l) { l.list[2].size += 4; }, SIZE_MAX,
     "'Info' (offset 65, 15 bytes) lies outside"},
    {"chunk inside the header", [](Layout& l) { l.list[0].offset = 8; }, SIZE_MAX,
     "'Comp' (offset 8, 15 bytes) lies outside"},
    {"chunk of negative size", [](Layout& l) { l.list[1].size = -2; }, SIZE_MAX, "lies outside"},
    {"chunk beyond the file", [](Layout& l) { l.list[1].offset = INT64_MAX - 1; }, SIZE_MAX, "lies outside"},
    {"overlapping chunks", [](Layout& l) { l.list[1].offset -= 1; }, SIZE_MAX, "'Comp' and 'Cont' overlap"},
    {"one id twice", [](Layout& l) { l.list[2].id = "Cont"; }, SIZE_MAX, "names 'Cont' twice"},
    {"no processor state", [](Layout& l) { l.list[0].id = "Junk"; }, SIZE_MAX, "no 'Comp' chunk"},
};

TEST(HostPresetFile, BrokenFilesAreRefusedWithTheirReason)
{
    for (const BrokenCase& c : kBroken)
    {
        SCOPED_TRACE(c.name);
        // A new layout for each case, since breakIt changes it in place.
        Layout layout = fullLayout();
        c.breakIt(layout);
        std::vector<uint8_t> bytes = layout.bytes();
        // The minimum keeps resize from growing the file: SIZE_MAX leaves it whole, 60 cuts it to
        // 60 bytes.
        bytes.resize(std::min(bytes.size(), c.keepBytes));
        try
        {
            parsePreset(bytes);
            // Reached only when the parser threw nothing. The failure is recorded and the loop
            // goes on to the next case.
            ADD_FAILURE() << "accepted";
        }
        catch (const PresetError& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.reason)) << e.what();
        }
    }
}

TEST(HostPresetFile, AMissingFileAndABadClassIdAreErrorsToo)
{
    test::ScratchFolder folder;
    const std::string missing = utf8Text(folder.path() / "none.vstpreset");
    EXPECT_THROW(readPresetFile(missing), PresetError);
    Preset badId = fullPreset();
    // Three digits instead of 32: the writer has to refuse, as the header's fields after the id
    // would otherwise move.
    badId.classId = "123";
    EXPECT_THROW(encodePreset(badId), PresetError);
}

// Chunks this host does not read come back in the file it writes, after its own.
TEST(HostPresetFile, UnknownChunksAreKeptAndWrittenBack)
{
    // 'XtrA' has no data, so it starts at 75, just where the list starts. An empty chunk at that
    // border is still valid and has to be kept.
    const Layout withProgram({{"Comp", "processor state"}, {"Prog", "program data"}, {"XtrA", ""}});
    const Preset read = parsePreset(withProgram.bytes());
    const std::vector<PresetChunk> others = {{{'P', 'r', 'o', 'g'}, bytesOf("program data")},
                                             {{'X', 't', 'r', 'A'}, {}}};
    EXPECT_EQ(others, read.otherChunks);
    const Preset again = parsePreset(encodePreset(read));
    expectSame(read, again);
    EXPECT_EQ(others, again.otherChunks);

    Preset saved = fullPreset();
    // The description comes from the preset that was read, including what it lacks: the meta info
    // that saved had before is gone, and the other chunks are taken over.
    keepDescription(saved, read);
    EXPECT_EQ(std::nullopt, saved.metaInfo);
    EXPECT_EQ(others, saved.otherChunks);
    // The writer puts out a 'Comp' chunk for the processor state already, so a second one among
    // the others would give a file our own reader refuses.
    saved.otherChunks.push_back({{'C', 'o', 'm', 'p'}, bytesOf("twice")});
    EXPECT_THROW(encodePreset(saved), PresetError);
}

// A preset is written beside the old one and renamed over it: nothing else is left in the folder, and a
// destination that cannot take a file is refused before anything is written.
TEST(HostPresetFile, WritingReplacesAFileWholeAndLeavesNothingBeside)
{
    test::ScratchFolder folder;
    const std::string path = utf8Text(folder.path() / "stage.vstpreset");
    Preset large = fullPreset();
    // Makes the first file 5133 bytes long and the second only 144, so the second write really has
    // to replace the first and not just cover its start.
    large.metaInfo = std::vector<uint8_t>(5000, 'x');
    writePresetFile(path, large);
    writePresetFile(path, fullPreset());
    expectSame(fullPreset(), readPresetFile(path));
    // A default directory_iterator is the end, so the distance is the number of entries. A
    // temporary file left behind would make it 2.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.path()),
                               std::filesystem::directory_iterator()));

    EXPECT_NO_THROW(checkPresetDestination(path));
    EXPECT_NO_THROW(checkPresetDestination(utf8Text(folder.path() / "new.vstpreset")));
    // The first has no folder to be written in, the second is a folder itself.
    for (const std::string& bad : {utf8Text(folder.path() / "none" / "x.vstpreset"), utf8Text(folder.path())})
    {
        SCOPED_TRACE(bad);
        EXPECT_THROW(checkPresetDestination(bad), PresetError);
        EXPECT_THROW(writePresetFile(bad, fullPreset()), PresetError);
    }
    // Counted again, because the refused writes must not leave a temporary file either.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.path()),
                               std::filesystem::directory_iterator()));
}

TEST(HostPresetFile, OnlyARegularFileOfAPresetsSizeIsRead)
{
    test::ScratchFolder folder;
    const std::filesystem::path huge = folder.path() / "huge.vstpreset";
    // resize_file needs a file that exists, so an empty one is made first. It then grows to one
    // byte over the limit without its content being written here.
    std::ofstream(huge, std::ios::binary).close();
    std::filesystem::resize_file(huge, kMaxPresetFileBytes + 1);
    const struct
    {
        std::string path, reason;
    } cases[] = {
        {utf8Text(folder.path()), "not a regular file"},
        {utf8Text(huge), "4194305 bytes, too large for a preset"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        try
        {
            readPresetFile(c.path);
            ADD_FAILURE() << "accepted";
        }
        catch (const PresetError& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.reason)) << e.what();
        }
    }
}

} // namespace
} // namespace kiv::host

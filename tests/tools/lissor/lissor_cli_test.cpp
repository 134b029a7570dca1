// The lissor command line with preset files: render with a preset, with --set and with the named options
// alike, preset show and save, one clear line and a failing status for each refusal, MIDI files it cannot
// take, and the demo's bytes.
#include "demo_midi/demo_sequence.h"
#include "hosting/preset_file.h"
#include "lissor/smf_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{

struct Outcome
{
    // The exit status, or -1 if the command could not be started or did not end by a normal exit.
    int status;
    std::string output; // stdout and stderr
};

class LissorCliTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new kiv::test::ScratchFolder("lissor_cli_");
        kiv::lissor::writeSmf(path("demo.mid"), kiv::lissor::demoSequence());
    }
    static void TearDownTestSuite() { delete folder; }

    static std::string path(const std::string& name) { return (folder->path() / name).string(); }
    static std::string bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The shell's prefix runs before the program (a limit, a trap); the program never waits past 60 s.
    // `bundle`: the command takes the bundle (-b), as all but plot and summary do.
    static Outcome lissor(const std::string& arguments, const std::string& prefix = "", bool bundle = true)
    {
        // Under the sanitizers the leak checker would add its list of allowed leaks to the output.
        const std::string command =
            prefix + " LSAN_OPTIONS=print_suppressions=0 timeout 60 " KIV_EMULATOR " '" + KIV_LISSOR + "' " +
            arguments + (bundle ? std::string(" -b '") + KIV_MODULE_PATH + "'" : "") + " 2>&1";
        Outcome run{-1, {}};
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return run;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.output.append(buffer, n);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Renders the demo with the options given and answers the output file's bytes.
    static std::string render(const std::string& name, const std::string& options)
    {
        const Outcome run = lissor("render '" + path("demo.mid") + "' -o '" + path(name) + "' " + options);
        EXPECT_EQ(0, run.status) << run.output;
        return bytes(path(name));
    }

    // Each outcome is a refusal: status 1, one line from lissor holding the reason.
    static void expectRefusal(const Outcome& run, const std::string& reason)
    {
        EXPECT_EQ(1, run.status) << run.output;
        EXPECT_EQ(0u, run.output.rfind("lissor: ", 0)) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(reason)) << run.output;
        EXPECT_EQ(1, std::count(run.output.begin(), run.output.end(), '\n')) << run.output;
    }

    static kiv::test::ScratchFolder* folder;
};

kiv::test::ScratchFolder* LissorCliTest::folder = nullptr;

TEST_F(LissorCliTest, APresetRendersAsTheSettingsItWasSavedWith)
{
    // Both values differ from the defaults of 4 and 5. In the last comparison below the ramp of 8
    // is replaced by 4 and then by 2, while the window of 2.5 can only come from the preset.
    const Outcome saved = lissor("preset save '" + path("slow.vstpreset") +
                                 "' --set 'Ramping time (quarters)=8' --set 'Fast window (sec)=2.5'");
    ASSERT_EQ(0, saved.status) << saved.output;

    const std::string named = render("named.mid", "--ramp 8 --fast-window 2.5");
    // The settings must change the result, or the equalities that follow would hold even if the
    // options were ignored.
    EXPECT_NE(render("defaults.mid", ""), named);
    EXPECT_EQ(named, render("preset.mid", "--preset '" + path("slow.vstpreset") + "'"));
    EXPECT_EQ(named, render("set.mid", "--set 'Ramping time (quarters)=8' --set 'Fast window (sec)=2.5'"));
    // The preset first, then --set, then the named options: each later one wins.
    EXPECT_EQ(render("ramp2.mid", "--ramp 2 --fast-window 2.5"),
              render("over.mid",
                     "--preset '" + path("slow.vstpreset") + "' --set 'Ramping time (quarters)=4' --ramp 2"));
}

TEST_F(LissorCliTest, PresetShowPrintsTheValuesThePluginTookFromIt)
{
    // Sets one parameter only, so the other values shown are the plug-in's defaults.
    ASSERT_EQ(0, lissor("preset save '" + path("cc1.vstpreset") + "' --set 'Target CC=1'").status);
    const Outcome shown = lissor("preset show '" + path("cc1.vstpreset") + "'");
    EXPECT_EQ(0, shown.status) << shown.output;
    // The line break in a pattern ends the number: without it "= 1" would also match 10 or 127.
    for (const char* line : {"class id: ", "\"Target CC\" = 1\n", "\"Ramping time (quarters)\" = 4\n",
                             "\"Fast window (sec)\" = 5\n", "\"Instant window (CC value)\" = 20\n"})
        EXPECT_NE(std::string::npos, shown.output.find(line)) << line << " in " << shown.output;
}

TEST_F(LissorCliTest, EachRefusalIsOneClearLineAndAFailingStatus)
{
    ASSERT_EQ(0, lissor("preset save '" + path("good.vstpreset") + "'").status);
    std::ifstream in(path("good.vstpreset"), std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(path("cut.vstpreset"), std::ios::binary) << good.substr(0, good.size() - 10);
    std::string foreign = good;
    foreign[8] = foreign[8] == 'A' ? 'B' : 'A'; // the class id's first digit
    std::ofstream(path("foreign.vstpreset"), std::ios::binary) << foreign;

    const struct
    {
        std::string arguments, reason;
    } refusals[] = {
        {"render '" + path("demo.mid") + "' --set 'Ramp=8'", "no parameter is titled \"Ramp\""},
        {"preset save '" + path("x.vstpreset") + "' --set 'Target CC=128'",
         "128 is no value of \"Target CC\""},
        {"preset show '" + path("cut.vstpreset") + "'", "cut.vstpreset: the chunk list names 2 chunks"},
        {"render '" + path("demo.mid") + "' --preset '" + path("foreign.vstpreset") + "'",
         "the preset is for another plug-in"},
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.arguments);
        expectRefusal(lissor(r.arguments), r.reason);
    }
}

// A command line the parser refuses ends as every other refusal does: one line and status 1.
TEST_F(LissorCliTest, EveryUsageErrorExitsWithStatusOne)
{
    const struct
    {
        std::string arguments, reason;
    } usage[] = {
        {"", "A subcommand is required"},
        {"bogus", "A subcommand is required"},
        {"render", "input is required"},
        {"render /no/such.mid", "File does not exist"},
        {"render '" + path("demo.mid") + "' --block-size 0", "--block-size"},
        {"render '" + path("demo.mid") + "' --no-such-option", "--no-such-option"},
        {"preset", "A subcommand is required"},
        {"preset show", "file is required"},
        {"live --tempo 0", "--tempo"},
        {"list --all --bogus", "--bogus"},
    };
    for (const auto& u : usage)
    {
        SCOPED_TRACE(u.arguments);
        expectRefusal(lissor(u.arguments), u.reason);
    }
}

// Only regular files of a preset's size are read: a device, a FIFO or a huge file is refused at once.
TEST_F(LissorCliTest, APresetPathIsReadOnlyWhenItIsARegularFileOfAPresetsSize)
{
    const std::string fifo = path("preset.fifo");
    ASSERT_EQ(0, std::system(("mkfifo '" + fifo + "'").c_str()));
    const std::string huge = path("huge.vstpreset");
    std::ofstream(huge, std::ios::binary).close();
    std::filesystem::resize_file(huge, 64u << 20);
    const struct
    {
        std::string arguments, reason;
    } refusals[] = {
        {"preset show /dev/zero", "/dev/zero: not a regular file"},
        {"preset show '" + fifo + "'", "preset.fifo: not a regular file"},
        {"render '" + path("demo.mid") + "' --preset '" + fifo + "'", "preset.fifo: not a regular file"},
        {"preset save '" + path("y.vstpreset") + "' --from '" + fifo + "'",
         "preset.fifo: not a regular file"},
        {"live --preset '" + fifo + "'", "preset.fifo: not a regular file"},
        {"preset show '" + huge + "'", "huge.vstpreset: 67108864 bytes, too large for a preset"},
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.arguments);
        expectRefusal(lissor(r.arguments), r.reason);
    }
}

// A write that fails part-way (the disk full, as a file-size limit makes it) leaves the preset it was to
// replace as it was, and no temporary file beside it.
TEST_F(LissorCliTest, AFailedWriteLeavesThePresetItWasToReplaceWhole)
{
    const std::string file = path("full") + "/stage.vstpreset";
    std::filesystem::create_directories(path("full"));
    ASSERT_EQ(0, lissor("preset save '" + file + "'").status);
    kiv::host::Preset preset = kiv::host::readPresetFile(file);
    const std::string description = "<MetaInfo>" + std::string(3000, 'x') + "</MetaInfo>";
    preset.metaInfo.emplace(description.begin(), description.end());
    kiv::host::writePresetFile(file, preset);
    const std::string before = bytes(file);
    ASSERT_GT(before.size(), 3000u);

    // dash counts the limit in blocks of 512 bytes; the signal ignored, the write fails as on a full disk.
    expectRefusal(lissor("preset save '" + file + "' --from '" + file + "' --set 'Target CC=5'",
                         "trap '' XFSZ; ulimit -f 2;"),
                  "stage.vstpreset: cannot be written");
    EXPECT_EQ(before, bytes(file));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(path("full")),
                               std::filesystem::directory_iterator()));

    // Without the limit the same command replaces it, the description kept.
    ASSERT_EQ(0, lissor("preset save '" + file + "' --from '" + file + "' --set 'Target CC=5'").status);
    const kiv::host::Preset saved = kiv::host::readPresetFile(file);
    EXPECT_EQ(preset.metaInfo, saved.metaInfo);
    EXPECT_NE(preset.componentState, saved.componentState);
}

// Over the user's file size limit (no trap this time: lissor itself must not end by the signal) a render
// is refused and the output it was to replace stays whole, with nothing beside it.
TEST_F(LissorCliTest, ARenderOverTheSizeLimitLeavesTheOutputItWasToReplaceWhole)
{
    const std::string file = path("limited") + "/out.mid";
    std::filesystem::create_directories(path("limited"));
    kiv::host::MidiSequence small;
    small.durationSeconds = 1.0;
    small.messages = {{0.5, -1, kiv::host::MidiKind::NoteOn, 0, 60, 100}};
    kiv::lissor::writeSmf(file, small);
    const std::string before = bytes(file);

    expectRefusal(lissor("render '" + path("demo.mid") + "' -o '" + file + "'", "ulimit -f 2;"),
                  "cannot write the MIDI file");
    EXPECT_EQ(before, bytes(file));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(path("limited")),
                               std::filesystem::directory_iterator()));
}

TEST_F(LissorCliTest, TheDemoIsWrittenAndRenderedAsBeforeByteForByte)
{
    // The references were written by the MIDI file library used before; a render also draws no progress
    // bar where stderr is no terminal.
    EXPECT_EQ(bytes(path("demo.mid")), bytes(KIV_SMF_FIXTURES "/cc_lissor_demo.mid"));
    const Outcome run = lissor("render '" + path("demo.mid") + "' -o '" + path("demo.lissor.mid") + "'");
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << run.output;
    EXPECT_EQ(bytes(path("demo.lissor.mid")), bytes(KIV_LISSOR_REFERENCE "/cc_lissor_demo.lissor.mid"));
}

TEST_F(LissorCliTest, AMidiFileItCannotTakeIsOneLineWithItsOffsetForEveryCommand)
{
    std::ofstream(path("notes.txt"), std::ios::binary) << "these are no notes\n";
    // The demo with one CC's delta time made 0x0FFFFFFF ticks long: 62 hours at 120 BPM.
    std::string far = bytes(path("demo.mid"));
    const size_t cc = far.find("\x78\xB2\x01", 0x40);
    ASSERT_NE(cc, std::string::npos);
    far.replace(cc, 1, "\xFF\xFF\xFF\x7F");
    far[21] = static_cast<char>(far[21] + 3); // the track's length grows by the three bytes
    std::ofstream(path("far.mid"), std::ios::binary) << far;

    const std::string crash = KIV_SMF_FIXTURES "/portsmf_crash.mid";
    const std::string demo = path("demo.mid");
    const struct
    {
        std::string arguments, line;
    } refusals[] = {
        {"render '" + path("notes.txt") + "'",
         path("notes.txt") + ": byte 0: not a Standard MIDI File (it does not start with \"MThd\")"},
        {"render '" + crash + "' -o '" + path("x.mid") + "'",
         crash + ": byte 30: a meta event of type 0x51 with 0 bytes, where it has 3"},
        {"summary '" + crash + "' '" + demo + "'", crash + ": byte 30: a meta event"},
        {"plot '" + demo + "' '" + crash + "' -o '" + path("x.png") + "'", crash + ": byte 30: a meta event"},
        {"render '" + path("far.mid") + "' -o '" + path("x.mid") + "'",
         path("far.mid") +
             ": byte 69: an event at 223698.1125 s (62:08:18), past the 86400 s (24:00:00) a render may last "
             "(--max-length)"},
        {"render '" + demo + "' -o '" + path("x.mid") + "' --max-length 30",
         demo + ": byte 1251: an event at 30.4 s (0:30), past the 30 s (0:30)"},
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.arguments);
        const Outcome run = lissor(r.arguments, "", r.arguments.rfind("render", 0) == 0);
        EXPECT_EQ(1, run.status);
        EXPECT_EQ(0u, run.output.rfind("lissor: " + r.line, 0)) << run.output;
        EXPECT_EQ(1, std::count(run.output.begin(), run.output.end(), '\n')) << run.output;
    }
}

} // namespace

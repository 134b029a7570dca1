// MIDI files from disk: a missing path, a folder and a file over the size cap each refused with one line
// that names it, and a refusal from inside a file prefixed with its name.
#include "smf/smf_file_bytes.h"
#include "smf_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{

using namespace kiv::smf;
using namespace kiv::smf::test;
namespace fs = std::filesystem;

class SmfFileBytesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("kiv_smf_" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(SmfFileBytesTest, RefusesWhatIsNoFileToReadWithOneLine)
{
    const Bytes demo = fileBytes(KIV_SMF_FIXTURES "/cc_lissor_demo.mid");
    {
        std::ofstream out(folder / "demo.mid", std::ios::binary);
        out.write(reinterpret_cast<const char*>(demo.data()), static_cast<std::streamsize>(demo.size()));
    }
    EXPECT_EQ(readSmfFile(folder / "demo.mid", "demo.mid").tracks.size(), 1u);

    const struct
    {
        fs::path path;
        size_t cap;
        std::string line;
    } refusals[] = {
        {folder / "missing.mid", kMaxFileBytes, "no MIDI file at song.mid"},
        {folder, kMaxFileBytes, "no MIDI file at song.mid"},
        {folder / "demo.mid", 1024, "song.mid: 1648 bytes, more than the 1024 a MIDI file may have here"},
        {KIV_SMF_FIXTURES "/portsmf_crash.mid", kMaxFileBytes,
         "song.mid: byte 30: a meta event of type 0x51 with 0 bytes, where it has 3"},
    };
    for (const auto& r : refusals)
    {
        try
        {
            readSmfFile(r.path, "song.mid", r.cap);
            ADD_FAILURE() << r.path;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(e.what(), r.line);
        }
    }
}

} // namespace

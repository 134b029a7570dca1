// Mutations of the demo file through the reader, with a fixed seed and bounded in count and time: no crash,
// no hang, every refusal one line; and the file that crashed the library used before.
#include "smf/merged_events.h"
#include "smf/smf_error.h"
#include "smf/smf_reader.h"
#include "smf/smf_writer.h"
#include "smf/tempo_map.h"
#include "smf_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

namespace
{

using namespace kiv::smf;
using namespace kiv::smf::test;

constexpr int kMutations = 20000;
constexpr double kSecondsAtMost = 3.0;

// Bytes changed, cut or inserted, one to four times, as damage in transfer or a bad editor makes them.
Bytes mutated(const Bytes& original, std::mt19937& random)
{
    Bytes b = original;
    const int times = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < times && !b.empty(); ++i)
    {
        const size_t at = random() % b.size();
        switch (random() % 4)
        {
        case 0:
            b[at] = static_cast<uint8_t>(random());
            break;
        case 1:
            b[at] ^= static_cast<uint8_t>(1u << (random() % 8));
            break;
        case 2:
            b.resize(at);
            break;
        default:
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random()));
            break;
        }
    }
    return b;
}

TEST(SmfFuzzTest, MutationsOfTheDemoAreReadOrRefusedWithOneLine)
{
    const Bytes demo = fileBytes(KIV_SMF_FIXTURES "/cc_lissor_demo.mid");
    ASSERT_GT(demo.size(), 1000u);
    std::mt19937 random(24);
    const auto start = std::chrono::steady_clock::now();
    int tried = 0, read = 0;
    for (; tried < kMutations; ++tried)
    {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kSecondsAtMost)
            break;
        const Bytes bytes = mutated(demo, random);
        try
        {
            const File file = readSmf(bytes);
            ++read;
            // What was read has a time for every event, and writes and reads back as itself.
            const TempoMap map(file);
            for (const TrackEvent& e : mergedEvents(file))
                ASSERT_TRUE(std::isfinite(map.seconds(e.event->tick)));
            const Bytes written = writeSmf(file);
            ASSERT_EQ(writeSmf(readSmf(written)), written);
        }
        catch (const SmfError& e)
        {
            const std::string line = e.what();
            ASSERT_EQ(line.find('\n'), std::string::npos) << line;
            ASSERT_LE(e.offset(), bytes.size()) << line;
        }
    }
    std::printf("%d mutations in %.2f s, %d read, %d refused\n", tried,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), read,
                tried - read);
    // A sanitizer build is slower: a tenth of the count is still a thousand different files.
    EXPECT_GE(tried, kMutations / 10);
}

TEST(SmfFuzzTest, TheFileThatCrashedTheLibraryUsedBeforeIsRefused)
{
    // The demo with its tempo event's length set to 0.
    const Bytes bytes = fileBytes(KIV_SMF_FIXTURES "/portsmf_crash.mid");
    ASSERT_EQ(bytes.size(), 1648u);
    try
    {
        readSmf(bytes);
        ADD_FAILURE() << "read";
    }
    catch (const SmfError& e)
    {
        EXPECT_STREQ(e.what(), "byte 30: a meta event of type 0x51 with 0 bytes, where it has 3");
    }
}

} // namespace

// One thread sends controller maps while another runs blocks: every map arrives whole, none is torn.
#include "processor_rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kiv::test
{
namespace
{

// Generation g: 16 × (1 + g % 8) rows, each carrying g % 130 as its source.
std::vector<uint8_t> generationRows(uint32_t g)
{
    const int16_t source = static_cast<int16_t>(g % 130);
    const int rows = 16 * (1 + source % 8);
    std::vector<CcMapRow> list;
    for (int i = 0; i < rows; ++i)
        list.push_back(CcMapRow{static_cast<uint32_t>(0x10000 + i), static_cast<uint8_t>(i & 15), 0, source});
    return mapBytes(list);
}

TEST(ProcessorStress, MapsSentWhileBlocksRunArriveWhole)
{
    ProcessorRig rig;
    rig.start();
    std::atomic<bool> stop{false};
    std::atomic<uint32_t> lastSent{0};
    long sent = 0, refused = 0;

    std::thread sender(
        [&]
        {
            uint32_t g = 1;
            while (!stop.load())
            {
                if (rig.sendMap(generationRows(g)) == kResultOk)
                    lastSent = g;
                else
                    ++refused;
                ++sent;
                ++g;
            }
        });

    long blocks = 0, torn = 0, changes = 0;
    int16_t previousSource = -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until)
    {
        host::ProcessBlock& b = rig.next(64);
        b.inputParameterChanges().addPoint(0x10005, 1, 0.5);
        rig.process();
        ++blocks;
        const CcMapExchange& map = rig.product.eventHub().controllerMap();
        if (map.liveCount() == 0)
            continue;
        const int16_t source = map.liveRow(0).source;
        bool whole = map.liveCount() == 16 * (1 + source % 8);
        for (int32 i = 0; i < map.liveCount(); ++i)
            whole = whole && map.liveRow(i).source == source &&
                    map.liveRow(i).paramId == static_cast<uint32_t>(0x10000 + i);
        torn += whole ? 0 : 1;
        changes += source != previousSource ? 1 : 0;
        previousSource = source;
    }
    stop = true;
    sender.join();

    // The last map that was installed is the one the next block takes.
    rig.run(64);
    const CcMapExchange& map = rig.product.eventHub().controllerMap();
    ASSERT_GT(map.liveCount(), 0);
    EXPECT_EQ(map.liveRow(0).source, static_cast<int16_t>(lastSent.load() % 130));
    EXPECT_EQ(map.liveCount(), 16 * (1 + (lastSent.load() % 130) % 8));
    EXPECT_EQ(torn, 0);
    EXPECT_GT(blocks, 0);
    EXPECT_GT(changes, 1);

    // A send is refused only when the audio thread stays inside its copy through all the retries (over
    // 6 ms), which takes the system stopping that thread mid-copy: rare, never the rule. A hand-over
    // left stuck would refuse nearly every later send, and the quiet one below.
    EXPECT_LE(refused * 10, sent) << "refused " << refused << " of " << sent;
    ASSERT_EQ(rig.sendMap(generationRows(7)), kResultOk) << "the hand-over is free once blocks stop";
    rig.run(64);
    EXPECT_EQ(map.liveRow(0).source, 7);
    EXPECT_EQ(map.liveCount(), 16 * 8);
    std::printf("blocks %ld, map changes seen %ld, maps sent %ld, refused %ld\n", blocks, changes, sent,
                refused);
}

} // namespace
} // namespace kiv::test

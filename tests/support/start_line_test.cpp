// The start line lets every thread go once all have come, round after round, and gives up on one that never
// comes.
#include "start_line.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

namespace
{

using kiv::test::StartLine;

// std::latch in its place stayed asleep in some rounds of this many under Wine.
constexpr int kRounds = 400;

TEST(StartLine, TwoThreadsMeetAndGoOnInEveryRound)
{
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        StartLine line(2);
        std::array<bool, 2> allCame{};
        std::array<std::thread, 2> threads;
        for (std::size_t t = 0; t < threads.size(); ++t)
            threads[t] = std::thread([&, t] { allCame[t] = line.arriveAndWait(); });
        for (auto& thread : threads)
            thread.join();
        ASSERT_TRUE(allCame[0]);
        ASSERT_TRUE(allCame[1]);
    }
}

TEST(StartLine, AThreadThatNeverComesHoldsTheOtherOnlyUntilTheGiveUp)
{
    StartLine line(2, std::chrono::milliseconds(20));
    EXPECT_FALSE(line.arriveAndWait());
}

} // namespace

// The toolkit's first start from two threads at once, as two editors that a host opens together without the
// module's entry start it: each start returns with the family chosen and the layer started once. Built under
// ThreadSanitizer too (the tsan preset), which checks every access of the toolkit's state.
#include "gui_toolkit_fixture.h"
#include "start_line.h"

#include <array>
#include <string>
#include <thread>

namespace
{

using namespace kiv::gui::test;
using kiv::gui::VectorViewBase;

// The second start overtook the first's font resolution in about half of all tries before.
constexpr int kRounds = 20;

TEST_F(Toolkit, TwoFirstStartsAtOnceEachReturnWithTheFamilyChosen)
{
    Testing::setSystemFontsEnabled(false);
    const std::string resources = robotoResources();
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        kiv::test::StartLine go(2);
        std::array<std::string, 2> seen;
        std::array<std::thread, 2> threads;
        for (std::size_t t = 0; t < threads.size(); ++t)
            threads[t] = std::thread(
                [&, t]
                {
                    go.arriveAndWait();
                    VectorViewBase::initialiseToolkitWithResources(nullptr, resources);
                    // What the editor's first frames would draw with.
                    seen[t] = VectorViewBase::uiFontName();
                });
        for (auto& thread : threads)
            thread.join();
        EXPECT_EQ(seen[0], "Roboto");
        EXPECT_EQ(seen[1], "Roboto");
        EXPECT_EQ(Testing::layerStatistics().initCalls, round + 1) << "one start of the layer per round";
        EXPECT_EQ(Testing::layerStatistics().fontFamilyEnumerations, round + 1);
        VectorViewBase::shutdownToolkit();
        if (HasFailure())
            break;
    }
}

} // namespace

// Two instances' editors opened, drawn and closed on two threads at once, over and over, as hosts that give
// each plug-in window a thread of its own do: the layer's shared state (factories, fonts, timers, window
// class) holds. Built under ThreadSanitizer too (the tsan preset), which checks every access of it.
#include "editor_session.h"
#include "hosting/module_library.h"
#include "start_line.h"
#include "window_host/window_host.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>

namespace
{

using kiv::host::ModuleLibrary;

constexpr int kRounds = 3;

// With the module entered first, and without any entry (allowed): then the two editors' views start the
// toolkit themselves, both at once.
class ModuleThreads : public testing::TestWithParam<bool>
{
};

TEST_P(ModuleThreads, TwoEditorsOpenDrawAndCloseOnTwoThreadsAtOnce)
{
    if (!kiv::windowhost::displayAvailable())
        GTEST_SKIP() << "no display";
    const bool entered = GetParam();
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    if (entered)
    {
        ASSERT_TRUE(library->enter());
    }
    using GetFactory = Steinberg::IPluginFactory* (*)();
    auto getFactory = reinterpret_cast<GetFactory>(library->symbol("GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    Steinberg::IPluginFactory* factory = getFactory();

    std::array<std::string, 2> failures;
    std::array<std::thread, 2> threads;
    // The first views are asked for at the same moment: without an entry, the first start of the toolkit
    // runs on both threads at once. A thread that failed before never comes; the other goes on after a while.
    kiv::test::StartLine atFirstView(2);
    const auto meetAtFirstView = [&atFirstView] { atFirstView.arriveAndWait(); };
    for (std::size_t t = 0; t < threads.size(); ++t)
        threads[t] = std::thread(
            [&, t]
            {
                // Side by side, so that neither window covers the other's.
                for (int round = 0; round < kRounds && failures[t].empty(); ++round)
                    failures[t] =
                        kiv::test::runEditorSession(factory, static_cast<int16_t>(t * 620), 0, {},
                                                    round == 0 ? meetAtFirstView : std::function<void()>());
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_EQ(library->exit(), entered);
}

INSTANTIATE_TEST_SUITE_P(Entry, ModuleThreads, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "Entered" : "WithoutAnEntry"; });

} // namespace

// Two instances' editors opened, drawn and closed on two threads at once, over and over, as hosts that give
// each plug-in window a thread of its own do: the layer's shared state (factories, fonts, timers, window
// class) holds. Built under ThreadSanitizer too (the tsan preset), which checks every access of it.
#include "editor_session.h"
#include "hosting/module_library.h"
#include "windowhost/window_host.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>

namespace
{

using kiv::host::ModuleLibrary;

constexpr int kRounds = 3;

TEST(ModuleThreads, TwoEditorsOpenDrawAndCloseOnTwoThreadsAtOnce)
{
    if (!kiv::windowhost::displayAvailable())
        GTEST_SKIP() << "no display";
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    ASSERT_TRUE(library->enter());
    using GetFactory = Steinberg::IPluginFactory* (*)();
    auto getFactory = reinterpret_cast<GetFactory>(library->symbol("GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    Steinberg::IPluginFactory* factory = getFactory();

    std::array<std::string, 2> failures;
    std::array<std::thread, 2> threads;
    for (std::size_t t = 0; t < threads.size(); ++t)
        threads[t] = std::thread(
            [&, t]
            {
                // Side by side, so that neither window covers the other's.
                for (int round = 0; round < kRounds && failures[t].empty(); ++round)
                    failures[t] = kiv::test::runEditorSession(factory, static_cast<int16_t>(t * 620), 0);
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_TRUE(library->exit());
}

} // namespace

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer sees only the accesses of instrumented code. The libraries below are not instrumented and
// hand their work between threads through primitives it cannot see (pango matches fonts on a thread of its
// own; cairo keeps pools of freed objects with atomics of its own), so it would report their hand-overs as
// races. libXau's XauFileName keeps the authority file's name in a static buffer when XAUTHORITY is not set,
// shared by every xcb_connect of the process, the host's own as much as the editors'; nothing of ours can
// guard the host's. Any other report fails the test (exit 66).
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_suppressions()
{
    return "race:libcairo.so.2\n"
           "race:libpangoft2-1.0.so\n"
           "race:libpango-1.0.so\n"
           "race:libglib-2.0.so\n"
           "race:libfontconfig.so\n"
           "race:XauFileName\n";
}
#endif

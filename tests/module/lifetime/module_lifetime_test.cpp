// The module's lifetime as real hosts drive it, each test a process of its own (ctest runs them so): the
// editor on the host's main thread or on a worker thread that outlives the unload, a host that never enters
// the module, and one that exits with the editor still open. After the last exit and unload the module is
// unmapped and nothing of it stays registered with the system.
#include "editor_host.h"
#include "editor_session.h"
#include "hosting/module_library.h"
#include "hosting/plugin_instance.h"
#include "window_host/window_host.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using kiv::host::ModuleLibrary;
using kiv::windowhost::WindowClass;
using kiv::windowhost::WindowId;

// Answers null when the library has no such symbol, and otherwise whatever the module's function
// gives.
Steinberg::IPluginFactory* factoryOf(const ModuleLibrary& library)
{
    using GetFactory = Steinberg::IPluginFactory* (*)();
    auto getFactory = reinterpret_cast<GetFactory>(library.symbol("GetPluginFactory"));
    return getFactory ? getFactory() : nullptr;
}

// A frozen process (a thread's end stuck in the loader) fails the test instead of running into ctest's
// timeout.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit)
        : watcher(
              [this, limit]
              {
                  std::unique_lock lock(mutex);
                  // Answers false only when the limit has passed with done still unset. The
                  // predicate covers wake-ups without cause, and also a destructor that set done
                  // before this thread began to wait.
                  if (!woken.wait_for(lock, limit, [this] { return done; }))
                  {
                      std::fprintf(stderr, "frozen: the process did not go on within %d s\n",
                                   static_cast<int>(limit.count()));
                      // Ends the process at once, without exit handlers or static destructors,
                      // which could block on the same stuck thread. The nonzero status makes the
                      // test fail.
                      std::_Exit(9);
                  }
              })
    {
    }
    ~Watchdog()
    {
        {
            // Setting done under the mutex keeps the change from slipping in between the watcher's
            // check and its sleep, where the wake-up would be lost.
            const std::lock_guard lock(mutex);
            done = true;
        }
        woken.notify_all();
        // Destroying a thread that can still be joined would terminate the process.
        watcher.join();
    }

private:
    std::mutex mutex;
    std::condition_variable woken;
    bool done = false;
    // Declared last on purpose: members are built in the order of their declaration, and the
    // thread uses the other three as soon as it starts.
    std::thread watcher;
};

class ModuleLifetime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps the test's body from running.
        if (!kiv::windowhost::displayAvailable())
            GTEST_SKIP() << "no display";
        // The tests end by checking that the module is gone, which says something only if it was
        // not there at the start. That is why each needs a process of its own.
        ASSERT_FALSE(ModuleLibrary::isLoaded(KIV_MODULE_PATH)) << "nothing has loaded the module yet";
    }
};

TEST_F(ModuleLifetime, AnEditorOnTheMainThreadLeavesTheModuleUnmappedAfterTheUnload)
{
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    ASSERT_TRUE(library->enter());
    WindowClass windowClass;
    // The class is read in whileOpen because the window is gone when the session returns; only the
    // copy in windowClass can be asked about after the unload.
    EXPECT_EQ(kiv::test::runEditorSession(factoryOf(*library), 0, 0,
                                          [&](WindowId window)
                                          { windowClass = kiv::windowhost::windowClassOf(window); }),
              "");
    EXPECT_TRUE(library->exit());
    // Destroying the ModuleLibrary is what unloads the module, so the exit has to come before it.
    library = nullptr;
    EXPECT_FALSE(ModuleLibrary::isLoaded(KIV_MODULE_PATH)) << "nothing pins the module";
    // A class left behind would point to a window procedure in unmapped code.
    EXPECT_FALSE(kiv::windowhost::windowClassRegistered(windowClass));
}

TEST_F(ModuleLifetime, AnEditorOnAWorkerThreadThatOutlivesTheUnloadLeavesTheModuleUnmappedOnceItEnds)
{
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    ASSERT_TRUE(library->enter());
    Steinberg::IPluginFactory* factory = factoryOf(*library);

    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    bool unloaded = false;
    std::string failure;
    std::thread worker(
        [&]
        {
            std::string result = kiv::test::runEditorSession(factory, 0, 0);
            // The result and closed change under one lock, so the main thread sees both together.
            // The wait below releases the mutex, and only then can the main thread go on.
            std::unique_lock lock(mutex);
            failure = std::move(result);
            closed = true;
            changed.notify_all();
            // The thread stays until the host has unloaded the module, and ends after it.
            changed.wait(lock, [&] { return unloaded; });
        });
    {
        std::unique_lock lock(mutex);
        // Longer than the 20 s the session itself allows for drawing, so a slow editor is reported
        // by its own text first.
        ASSERT_TRUE(changed.wait_for(lock, 60s, [&] { return closed; }));
    }
    EXPECT_EQ(failure, "");
    {
        // Covers the exit, the unload and the thread's end; its destructor at the end of this
        // block calls the watch off.
        const Watchdog watchdog(30s);
        EXPECT_TRUE(library->exit());
        // The module is let go while the thread that ran the editor is still alive. From here on
        // factory must not be used, and the worker no longer does so.
        library = nullptr;
        {
            const std::lock_guard lock(mutex);
            unloaded = true;
        }
        changed.notify_all();
        // The join comes before the check below, because the module need only be unmapped once
        // this thread has ended.
        worker.join();
    }
    EXPECT_FALSE(ModuleLibrary::isLoaded(KIV_MODULE_PATH)) << "the module is unmapped once the thread ended";
}

TEST_F(ModuleLifetime, AViewMadeWithoutAnEntryLeavesNothingOnceTheModuleIsUnloaded)
{
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    WindowClass windowClass;
    // No enter() came before, so the editor has to work with what the view starts by itself.
    EXPECT_EQ(kiv::test::runEditorSession(factoryOf(*library), 0, 0,
                                          [&](WindowId window)
                                          { windowClass = kiv::windowhost::windowClassOf(window); }),
              "");
    // Nothing was entered, so the module answers false. The unload alone then has to clear away
    // what the view started.
    EXPECT_FALSE(library->exit()) << "an exit without an entry";
    {
        const Watchdog watchdog(30s);
        // The unload is watched because a clean-up that hangs inside it would otherwise block the
        // test.
        library = nullptr;
    }
    EXPECT_FALSE(ModuleLibrary::isLoaded(KIV_MODULE_PATH));
    EXPECT_FALSE(kiv::windowhost::windowClassRegistered(windowClass)) << "the toolkit was stopped";
}

TEST_F(ModuleLifetime, AnExitWithTheEditorOpenKeepsTheToolkitUntilTheEditorCloses)
{
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    ASSERT_TRUE(library->enter());
    WindowClass windowClass;
    EXPECT_EQ(
        kiv::test::runEditorSession(
            factoryOf(*library), 0, 0,
            [&](WindowId window)
            {
                windowClass = kiv::windowhost::windowClassOf(window);
                // Called while the view is still attached. The session then removes the view and
                // releases the instance after the exit, which works only because the library stays
                // loaded until the end of the test.
                EXPECT_TRUE(library->exit());
                // Where the platform has no window classes the name is empty and the expected
                // answer is false; with a name it must be true, as the open window still needs its
                // class.
                EXPECT_EQ(kiv::windowhost::windowClassRegistered(windowClass), !windowClass.name.empty())
                    << "the open editor's window keeps its class";
            }),
        "");
    // Checked before the library is let go, so it is the editor's closing and not the unload that
    // removed the class.
    EXPECT_FALSE(kiv::windowhost::windowClassRegistered(windowClass)) << "the last window's close stopped it";
    library = nullptr;
    EXPECT_FALSE(ModuleLibrary::isLoaded(KIV_MODULE_PATH));
}

// The editor a host leaves open across its exit redraws as it drew before, in the same family, until it
// closes: the ramp knob's value, shown anew after the exit, is the same picture as before it.
TEST_F(ModuleLifetime, AnEditorLeftOpenAcrossTheExitRedrawsAsBefore)
{
    constexpr Steinberg::Vst::ParamID kRampParam = 101;
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    ASSERT_TRUE(library->enter());
    {
        // The block makes the view, the window, the loop and the instance go before the library
        // does; their last calls still run code of the module.
        kiv::host::PluginInstance instance(factoryOf(*library));
        ASSERT_TRUE(instance.ok()) << instance.error();
        kiv::windowhost::HostLoop loop;
        kiv::editor_host::PlugFrame plugFrame(loop.plugFrameExtension());
        kiv::windowhost::HostWindow parent(600, 220);
        ASSERT_TRUE(parent.valid());
        auto view = Steinberg::owned(instance.controller()->createView(Steinberg::Vst::ViewType::kEditor));
        ASSERT_TRUE(view);
        ASSERT_EQ(view->setFrame(&plugFrame), Steinberg::kResultTrue);
        ASSERT_EQ(view->attached(parent.handle(), kiv::windowhost::platformType()), Steinberg::kResultOk);
        parent.sync();
        ASSERT_EQ(parent.children().size(), 1u);
        const WindowId window = parent.children().front();
        // The editor follows the controller's values every 33 ms and redraws what changed.
        const auto shows = [&](const VSTGUI::OffscreenImage& picture, bool same)
        {
            // With same false this waits for the first difference from the picture, with true for
            // an exact match at tolerance 0. It answers false if that does not happen within 3 s.
            return loop.runUntil(
                [&] { return VSTGUI::compareImages(parent.capture(window), picture, 0).matches() == same; },
                3s);
        };
        instance.controller()->setParamNormalized(kRampParam, 0.25);
        // About 15 of the editor's 33 ms rounds, so that the knob shows 0.25 before the reference
        // picture is taken.
        loop.runFor(500ms);
        const VSTGUI::OffscreenImage before = parent.capture(window);

        ASSERT_TRUE(library->exit());
        // The detour over 0.75 forces a real redraw. Setting 0.25 again directly would change
        // nothing, and the old picture would match without anything being drawn after the exit.
        instance.controller()->setParamNormalized(kRampParam, 0.75);
        ASSERT_TRUE(shows(before, false)) << "the knob showed its new value";
        instance.controller()->setParamNormalized(kRampParam, 0.25);
        const bool same = shows(before, true);
        // Taken anew for the message, which then tells by how many pixels the pictures differ.
        const auto difference = VSTGUI::compareImages(parent.capture(window), before, 0);
        // Not fatal, so that the view is still removed below when the pictures differ.
        EXPECT_TRUE(same) << difference.mismatchedPixels << " pixels differ";
        EXPECT_EQ(view->removed(), Steinberg::kResultOk);
        view->setFrame(nullptr);
    }
    library = nullptr;
    EXPECT_FALSE(ModuleLibrary::isLoaded(KIV_MODULE_PATH));
}

} // namespace

// The LV2 module's lifetime as hosts drive it, each test a process of its own: loaded, instantiated, run
// with its editor open and unloaded twice in one process, unmapped after each unload; and two instances'
// editors on two threads at once (built under ThreadSanitizer too, by the tsan preset).
#include "lv2/lv2_ports.h"

#include "hosting/module_library.h"
#include "window_host/linux/parent_window.h"

#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using kiv::host::ModuleLibrary;

// A urid:map for any thread.
class SharedMap
{
public:
    // The handle points at this object, and the mutex makes it impossible to copy, so the handle
    // can't go stale that way.
    SharedMap()
    {
        feature.handle = this;
        feature.map = [](LV2_URID_Map_Handle h, const char* uri)
        {
            auto& self = *static_cast<SharedMap*>(h);
            // Held over both the search and the append. Otherwise two threads could add the same
            // URI twice and get different ids, or one could read the vector while the other's
            // append moves it.
            const std::lock_guard guard(self.lock);
            for (size_t i = 0; i < self.uris.size(); ++i)
                if (self.uris[i] == uri)
                    return static_cast<LV2_URID>(i + 1);
            self.uris.emplace_back(uri);
            return static_cast<LV2_URID>(self.uris.size());
        };
    }
    LV2_URID_Map feature{};

private:
    std::mutex lock;
    std::vector<std::string> uris;
};

// One instance run for a few blocks with its editor open in a window of the test's, idled, then both closed.
// Answers what went wrong, or nothing.
std::string session(void* library, SharedMap& map, int16_t x)
{
    using namespace qeb::cc_lissor::lv2;
    auto plugin = reinterpret_cast<LV2_Descriptor_Function>(dlsym(library, "lv2_descriptor"));
    auto ui = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
    if (plugin == nullptr || ui == nullptr || plugin(0) == nullptr || ui(0) == nullptr)
        return "no descriptors";
    const LV2_Descriptor* d = plugin(0);
    const LV2_Feature mapFeature{LV2_URID__map, &map.feature};
    const LV2_Feature* features[] = {&mapFeature, nullptr};
    LV2_Handle instance = d->instantiate(d, 48000.0, "", features);
    if (instance == nullptr)
        return "no instance";
    // The ports are handed over as raw pointers, so these buffers and the controls below must live
    // until the instance is cleaned up. Atoms need 8-byte alignment, which a byte array alone
    // doesn't promise.
    alignas(8) std::array<uint8_t, 4096> in{}, out{};
    std::array<float, kControlPortCount> controls{11.f, 4.f, 5.f, 20.f};
    // An input sequence without events: the atom's size leaves out its own header and counts just
    // the sequence body.
    reinterpret_cast<LV2_Atom*>(in.data())->size = sizeof(LV2_Atom_Sequence_Body);
    d->connect_port(instance, kMidiInPort, in.data());
    d->connect_port(instance, kMidiOutPort, out.data());
    for (size_t i = 0; i < kControlPortCount; ++i)
        d->connect_port(instance, kFirstControlPort + static_cast<uint32_t>(i), &controls[i]);
    d->activate(instance);

    // The caller's x keeps windows of simultaneous sessions apart.
    kiv::x11host::ParentWindow parent(540, 194, x, 0);
    const LV2_Feature parentFeature{LV2_UI__parent, parent.handle()};
    const LV2_Feature* uiFeatures[] = {&mapFeature, &parentFeature, nullptr};
    const LV2UI_Descriptor* u = ui(0);
    LV2UI_Widget widget = nullptr;
    std::string failure;
    LV2UI_Handle editor = u->instantiate(
        u, kPluginUri, "", [](LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {}, nullptr,
        &widget, uiFeatures);
    // Doesn't return at once: the instance is already active, so the blocks still run and the
    // cleanup below is still reached.
    if (editor == nullptr || widget == nullptr)
        failure = "no editor";
    const auto* idle = static_cast<const LV2UI_Idle_Interface*>(u->extension_data(LV2_UI__idleInterface));
    for (int block = 0; block < 20; ++block)
    {
        // Set again before each run because the plug-in replaces it with the size of what it
        // wrote. The host's value is the room after the header, 4096 - 8 = 4088 bytes.
        reinterpret_cast<LV2_Atom*>(out.data())->size = static_cast<uint32_t>(out.size() - sizeof(LV2_Atom));
        d->run(instance, 256);
        if (editor != nullptr && idle != nullptr)
        {
            // Gives the editor a new value to show in each block: 1 to 16 over the first sixteen,
            // then 1 to 4 for the remaining four.
            const float ramp = static_cast<float>(1 + block % 16);
            u->port_event(editor, kFirstControlPort + 1, sizeof ramp, 0, &ramp);
            idle->idle(editor);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The editor goes first, while the instance and the parent window still exist; the window is
    // destroyed when the function returns.
    if (editor != nullptr)
        u->cleanup(editor);
    d->deactivate(instance);
    d->cleanup(instance);
    return failure;
}

bool displayAvailable()
{
    return std::getenv("DISPLAY") != nullptr;
}

TEST(Lv2Lifetime, LoadedRunWithItsEditorAndUnloadedTwiceTheModuleIsUnmappedEachTime)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no display";
    for (int load = 0; load < 2; ++load)
    {
        // If the module were still mapped, dlopen would just add a reference to it, and the pass
        // would not test a fresh load.
        ASSERT_FALSE(ModuleLibrary::isLoaded(KIV_LV2_MODULE)) << "load " << load;
        // A new map for each load, declared before the library is opened so that it outlives the
        // module's use of it.
        SharedMap map;
        void* library = dlopen(KIV_LV2_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, library) << dlerror();
        EXPECT_EQ("", session(library, map, 0)) << "load " << load;
        EXPECT_EQ(0, dlclose(library));
        // A dlclose that answers 0 has merely dropped a reference; the module can stay mapped, so
        // that is asked separately.
        EXPECT_FALSE(ModuleLibrary::isLoaded(KIV_LV2_MODULE)) << "unmapped after unload " << load;
    }
}

TEST(Lv2Lifetime, TwoInstancesEditorsOnTwoThreadsAtOnce)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no display";
    SharedMap map;
    void* library = dlopen(KIV_LV2_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, library) << dlerror();
    // Each thread writes just its own element and the test reads them after the joins, so no lock
    // is needed.
    std::array<std::string, 2> failures;
    std::array<std::thread, 2> threads;
    // The index is captured by value because the loop changes it while the threads run; the rest
    // is shared by reference.
    for (size_t t = 0; t < threads.size(); ++t)
        threads[t] = std::thread(
            [&, t]
            {
                // Up to three sessions in a row, stopping at the first failure so that a later
                // success can't overwrite its message. The windows start at x 0 and 620, which
                // leaves 80 pixels between them at a width of 540.
                for (int round = 0; round < 3 && failures[t].empty(); ++round)
                    failures[t] = session(library, map, static_cast<int16_t>(t * 620));
            });
    // Both threads must have ended before the failures are read and before the library whose code
    // they run is closed.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ("", failures[0]);
    EXPECT_EQ("", failures[1]);
    EXPECT_EQ(0, dlclose(library));
}

} // namespace

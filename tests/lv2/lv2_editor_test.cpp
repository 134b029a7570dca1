// The LV2 editor as a host with a window meets it: its size through ui:resize, a knob drag as port writes
// between touches, and the scale chosen in its menu kept in the plug-in's state (through instance-access)
// and back when a restored instance's editor opens.
#include "lv2/lv2_ports.h"

#include "window_host/linux/parent_window.h"
#include "window_host/linux/synthetic_input.h"

#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using namespace qeb::cc_lissor::lv2;

// Hands out ids as position plus one: the first URI gets 1, the second 2, and a URI seen before
// gets its old id back. Zero is kept free because LV2 reserves it for "no id". The feature's
// handle points at this object, so a copied or moved map would still answer from the old one.
// There is no lock, as these tests call it from one thread.
class UridMap
{
public:
    UridMap()
    {
        feature.handle = this;
        // A lambda without captures, since it must convert to a plain C function pointer; the
        // object comes in through the handle.
        feature.map = [](LV2_URID_Map_Handle h, const char* uri)
        {
            auto& uris = static_cast<UridMap*>(h)->uris;
            for (size_t i = 0; i < uris.size(); ++i)
                if (uris[i] == uri)
                    return static_cast<LV2_URID>(i + 1);
            uris.emplace_back(uri);
            return static_cast<LV2_URID>(uris.size());
        };
    }
    LV2_URID_Map feature{};

private:
    std::vector<std::string> uris;
};

// What the editor told its host.
struct HostSide
{
    // The callbacks append in call order, so front() is the first thing the editor said and back()
    // the latest. They reach this struct through a raw pointer, so it must outlive the editor it
    // was given to.
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::pair<uint32_t, float>> writes;
    std::vector<std::pair<uint32_t, bool>> touches;
};

using Stored = std::map<uint32_t, std::pair<std::vector<uint8_t>, uint32_t>>;

// Plays the host directly on the module's C descriptors, without lilv. One library handle, one
// URID map and one pair of resize and touch features serve a whole test.
class Lv2Editor : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a fatal failure here keeps the test body from running, but TearDown still
        // runs, which is why it checks the library for null.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no display";
        library = dlopen(KIV_LV2_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, library) << dlerror();
        plugin = reinterpret_cast<LV2_Descriptor_Function>(dlsym(library, "lv2_descriptor"))(0);
        ui = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"))(0);
        ASSERT_NE(nullptr, plugin);
        ASSERT_NE(nullptr, ui);
    }
    void TearDown() override
    {
        if (library != nullptr)
            dlclose(library);
    }

    LV2_Handle instantiate()
    {
        const LV2_Feature* features[] = {&mapFeature, nullptr};
        return plugin->instantiate(plugin, 48000.0, "", features);
    }

    // The editor in a window, with or without access to the instance.
    LV2UI_Handle openEditor(kiv::x11host::ParentWindow& parent, HostSide& host, LV2_Handle instance,
                            LV2UI_Widget& widget)
    {
        // Stored in the fixture and not on the stack, because the editor may call them long after
        // this function has returned. Each opening overwrites them with its own host, so a test
        // cleans up one editor before it opens the next.
        resize = {&host, [](LV2UI_Feature_Handle h, int w, int hgt)
                  {
                      static_cast<HostSide*>(h)->sizes.emplace_back(w, hgt);
                      return 0;
                  }};
        touch = {&host, [](LV2UI_Feature_Handle h, uint32_t port, bool grabbed)
                 { static_cast<HostSide*>(h)->touches.emplace_back(port, grabbed); }};
        const LV2_Feature parentFeature{LV2_UI__parent, parent.handle()};
        const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
        const LV2_Feature touchFeature{LV2_UI__touch, &touch};
        const LV2_Feature accessFeature{LV2_INSTANCE_ACCESS_URI, instance};
        // Without an instance the fifth entry is null and ends the list there. The access feature
        // stands last for that reason: placed earlier, its absence would cut off the features
        // behind it.
        const LV2_Feature* features[] = {&mapFeature,
                                         &parentFeature,
                                         &resizeFeature,
                                         &touchFeature,
                                         instance != nullptr ? &accessFeature : nullptr,
                                         nullptr};
        // Format 0 is LV2's plain float port value. A write in another format or of another size
        // isn't recorded.
        auto write = [](LV2UI_Controller c, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
        {
            if (format == 0 && size == sizeof(float))
                static_cast<HostSide*>(c)->writes.emplace_back(port, *static_cast<const float*>(buffer));
        };
        return ui->instantiate(ui, kPluginUri, "", write, &host, &widget, features);
    }

    // Stands in for the host's UI loop: calls idle about every 5 ms until the time is up, so 200
    // ms gives at most some 40 calls. Input sent to the window needs such a stretch before its
    // effect is checked.
    void idleFor(LV2UI_Handle editor, std::chrono::milliseconds time)
    {
        const auto* idle =
            static_cast<const LV2UI_Idle_Interface*>(ui->extension_data(LV2_UI__idleInterface));
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end)
        {
            idle->idle(editor);
            std::this_thread::sleep_for(5ms);
        }
    }

    // Collects what the instance stores into a map from key to bytes and type. A key stored twice
    // keeps the later value.
    Stored save(LV2_Handle instance)
    {
        Stored stored;
        const auto* state =
            static_cast<const LV2_State_Interface*>(plugin->extension_data(LV2_STATE__interface));
        state->save(
            instance,
            [](LV2_State_Handle h, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t)
            {
                // The bytes are copied because the value is the plug-in's and is good just for the
                // length of this call.
                const auto* bytes = static_cast<const uint8_t*>(value);
                (*static_cast<Stored*>(h))[key] = {std::vector<uint8_t>(bytes, bytes + size), type};
                return LV2_STATE_SUCCESS;
            },
            &stored, 0, nullptr);
        return stored;
    }

    // Hands the saved values back. The pointers returned lead into stored, so it must not change
    // while the restore runs.
    LV2_State_Status restore(LV2_Handle instance, Stored& stored)
    {
        const auto* state =
            static_cast<const LV2_State_Interface*>(plugin->extension_data(LV2_STATE__interface));
        return state->restore(
            instance,
            [](LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
            {
                auto& all = *static_cast<Stored*>(h);
                const auto it = all.find(key);
                // A key that was not saved answers null and leaves size, type and flags untouched.
                if (it == all.end())
                    return nullptr;
                *size = it->second.first.size();
                *type = it->second.second;
                *flags = LV2_STATE_IS_POD;
                return it->second.first.data();
            },
            &stored, 0, nullptr);
    }

    void* library = nullptr;
    const LV2_Descriptor* plugin = nullptr;
    const LV2UI_Descriptor* ui = nullptr;
    // Shared by the instances and editors of a test, so a key or type saved by one instance has
    // the same id when another restores it.
    UridMap map;
    LV2_Feature mapFeature{LV2_URID__map, &map.feature};
    LV2UI_Resize resize{};
    LV2UI_Touch touch{};
};

TEST_F(Lv2Editor, AKnobDragWritesThePortBetweenTouches)
{
    LV2_Handle instance = instantiate();
    ASSERT_NE(nullptr, instance);
    kiv::x11host::ParentWindow parent(540, 194);
    HostSide host;
    LV2UI_Widget widget = nullptr;
    LV2UI_Handle editor = openEditor(parent, host, nullptr, widget);
    ASSERT_NE(nullptr, editor);
    ASSERT_NE(nullptr, widget);
    ASSERT_FALSE(host.sizes.empty());
    // The size is checked before the first idle call, so the editor must have asked for it while
    // it was being instantiated.
    EXPECT_EQ(std::make_pair(540, 194), host.sizes.front());
    idleFor(editor, 200ms);
    // For an X11 UI the widget is the window's id carried in a pointer, not an address to follow.
    const auto window = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(widget));
    {
        kiv::x11host::SyntheticInput input(parent.connection());
        ASSERT_TRUE(input.available());
        input.moveTo(window, 166, 96);
        input.pressButton(1);
        idleFor(editor, 50ms);
        // Y grows downwards, so this drags up: 14 moves from 92 to 40 in steps of 4, 56 pixels
        // above the press at 96. The idling in between lets the editor handle each move as a
        // separate one.
        for (int16_t y = 92; y >= 40; y -= 4)
        {
            input.moveTo(window, 166, y);
            idleFor(editor, 10ms);
        }
        input.releaseButton(1);
    }
    idleFor(editor, 200ms);
    // The second control port. The press at (166, 96) has to land on its knob, so a change to the
    // editor's layout means new coordinates here.
    const uint32_t ramp = kFirstControlPort + 1;
    ASSERT_FALSE(host.writes.empty());
    for (const auto& [port, value] : host.writes)
        EXPECT_EQ(ramp, port);
    EXPECT_GT(host.writes.back().second, 4.f) << "the knob went up";
    // Checked before front() and back() are read: the grab must come first and the release last.
    ASSERT_GE(host.touches.size(), 2u);
    EXPECT_EQ(std::make_pair(ramp, true), host.touches.front());
    EXPECT_EQ(std::make_pair(ramp, false), host.touches.back());
    ui->cleanup(editor);
    plugin->cleanup(instance);
}

TEST_F(Lv2Editor, TheScaleChosenInTheMenuIsSavedAndARestoredInstancesEditorOpensAtIt)
{
    LV2_Handle first = instantiate();
    ASSERT_NE(nullptr, first);
    Stored stored;
    {
        kiv::x11host::ParentWindow parent(540, 194);
        HostSide host;
        LV2UI_Widget widget = nullptr;
        // This time the editor gets the instance, the way by which the chosen scale can reach the
        // plug-in's state.
        LV2UI_Handle editor = openEditor(parent, host, first, widget);
        ASSERT_NE(nullptr, editor);
        idleFor(editor, 200ms);
        const auto window = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(widget));
        kiv::x11host::SyntheticInput input(parent.connection());
        // The first click opens the menu and the second picks an entry in it. The waits give the
        // menu time to appear and the new size time to arrive. Both positions are for the window
        // at 540 by 194.
        input.click(window, 519, 15);
        idleFor(editor, 400ms);
        input.click(window, 520, 85);
        idleFor(editor, 400ms);
        ASSERT_FALSE(host.sizes.empty());
        EXPECT_EQ(std::make_pair(1080, 388), host.sizes.back()) << "200 % from the menu";
        // The editor is gone before the state is saved, so the scale must already be held by the
        // instance: 540 * 2 = 1080 and 194 * 2 = 388.
        ui->cleanup(editor);
        stored = save(first);
    }
    plugin->cleanup(first);
    EXPECT_EQ(2u, stored.size()) << "the processor's chunk and the editor's";

    LV2_Handle second = instantiate();
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(LV2_STATE_SUCCESS, restore(second, stored));
    kiv::x11host::ParentWindow parent(1080, 388);
    HostSide host;
    LV2UI_Widget widget = nullptr;
    LV2UI_Handle editor = openEditor(parent, host, second, widget);
    ASSERT_NE(nullptr, editor);
    ASSERT_FALSE(host.sizes.empty());
    // The first size and not the last: the editor must open at the restored scale, not open at 540
    // by 194 and grow.
    EXPECT_EQ(std::make_pair(1080, 388), host.sizes.front());
    ui->cleanup(editor);

    // Without access to the instance the editor opens at 100 %, and the state of a foreign editor is ignored.
    HostSide other;
    // The parent is still 1080 by 388, so a request for 540 by 194 shows that the size doesn't
    // come from the parent window.
    LV2UI_Handle plain = openEditor(parent, other, nullptr, widget);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(std::make_pair(540, 194), other.sizes.front());
    ui->cleanup(plain);

    // A foreign editor state: the processor's values are restored, the editor opens at 100 %.
    auto& editorChunk = stored.at(map.feature.map(map.feature.handle, kStateEditorUri)).first;
    // Key, type and length stay as saved and just the content is overwritten, so the chunk is
    // found as usual and has to be turned down for what it contains. The restore as a whole must
    // still succeed.
    std::fill(editorChunk.begin(), editorChunk.end(), 0xFF);
    LV2_Handle third = instantiate();
    ASSERT_EQ(LV2_STATE_SUCCESS, restore(third, stored));
    HostSide foreign;
    LV2UI_Handle reopened = openEditor(parent, foreign, third, widget);
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ(std::make_pair(540, 194), foreign.sizes.front());
    ui->cleanup(reopened);
    // The instances are cleaned up before TearDown closes the library, as their code lives in it.
    plugin->cleanup(third);
    plugin->cleanup(second);
}

} // namespace

// The built bundle's editor, made by the controller the module's factory creates and opened in a host's
// window (X11 or Win32): it draws, takes a drag, and leaves nothing behind when removed.
#include "editor_test_support.h"
#include "hosting/component_handler.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "window_host/window_host.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace std::chrono_literals;
using kiv::host::HandlerCallKind;

constexpr Steinberg::Vst::ParamID kRampParam = 101;

// The frame's background where no control draws (between the title and the row, left of the picker).
bool showsTheEditorsBackground(const VSTGUI::OffscreenImage& picture)
{
    const VSTGUI::CColor pixel = picture.getPixel(4, 34);
    return picture.getWidth() == 540 && picture.getHeight() == 194 && pixel.red == 30 && pixel.green == 32 &&
           pixel.blue == 36;
}

// Bright pixels of the title "CC Lissor" in its band.
int brightTitlePixels(const VSTGUI::OffscreenImage& picture)
{
    int count = 0;
    for (int32_t y = 4; y < 26; ++y)
        for (int32_t x = 12; x < 120; ++x)
            count += picture.getPixel(x, y).red > 200 ? 1 : 0;
    return count;
}

TEST(EditorBundleWindow, OpensInTheHostsWindowDrawsTakesADragAndLeavesNothing)
{
    if (!kiv::windowhost::displayAvailable())
        GTEST_SKIP() << "no display";
    auto module = std::make_unique<kiv::host::PluginModule>(KIV_MODULE_PATH);
    ASSERT_TRUE(module->ok());
    auto instance = std::make_unique<kiv::host::PluginInstance>(module->factory());
    ASSERT_TRUE(instance->ok()) << instance->error();

    kiv::windowhost::HostLoop runLoop;
    kiv::editor_host::PlugFrame plugFrame(runLoop.plugFrameExtension());
    kiv::windowhost::HostWindow parent(800, 300);
    kiv::windowhost::Input input(parent);
    ASSERT_TRUE(parent.valid());
    ASSERT_TRUE(input.available());

    auto view = Steinberg::owned(instance->controller()->createView(Steinberg::Vst::ViewType::kEditor));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isPlatformTypeSupported(kiv::windowhost::platformType()), Steinberg::kResultTrue);
    ASSERT_EQ(view->setFrame(&plugFrame), Steinberg::kResultTrue);
    ASSERT_EQ(view->attached(parent.handle(), kiv::windowhost::platformType()), Steinberg::kResultOk);

    parent.sync();
    const auto children = parent.children();
    ASSERT_EQ(children.size(), 1u);
    const kiv::windowhost::WindowId window = children.front();
    int16_t x = -1, y = -1;
    uint16_t width = 0, height = 0;
    ASSERT_TRUE(parent.geometry(window, x, y, width, height));
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 194);
    EXPECT_TRUE(parent.isMapped(window));
    const kiv::windowhost::WindowClass windowClass = kiv::windowhost::windowClassOf(window);
    EXPECT_EQ(kiv::windowhost::windowClassRegistered(windowClass), !windowClass.name.empty())
        << "a system that keeps window classes has the module's";
    // An X11 window registers its connection and its timers with the host's run loop; a Win32 window keeps
    // its messages and timers to itself.
    const bool onHostLoop = kiv::windowhost::loopTakesRegistrations();
    EXPECT_EQ(runLoop.eventHandlerCount(), onHostLoop ? 1u : 0u);
    EXPECT_GE(runLoop.timerCount(), onHostLoop ? 1u : 0u);
    const uint64_t timerCalls = runLoop.timerCallCount();
    EXPECT_TRUE(runLoop.runUntil([&] { return runLoop.timerCallCount() > timerCalls; })) << "the poll runs";

    EXPECT_TRUE(runLoop.runUntil(
        [&]
        {
            const auto picture = parent.capture(window);
            return showsTheEditorsBackground(picture) && brightTitlePixels(picture) > 50;
        }))
        << "the window shows the editor";

    input.moveTo(window, 166, 96);
    input.pressButton();
    input.moveTo(window, 166, 82);
    input.releaseButton();
    ASSERT_TRUE(runLoop.runUntil([&] { return instance->handler().count(HandlerCallKind::EndEdit) == 1; }));
    const std::vector<kiv::host::HandlerCall> expected = {
        {HandlerCallKind::BeginEdit, kRampParam, 0, 0},
        {HandlerCallKind::PerformEdit, kRampParam, static_cast<double>(4.0f / 15.0f), 0},
        {HandlerCallKind::EndEdit, kRampParam, 0, 0},
    };
    EXPECT_EQ(instance->handler().calls(), expected);

    EXPECT_EQ(view->removed(), Steinberg::kResultOk);
    parent.sync();
    EXPECT_TRUE(parent.children().empty());
    EXPECT_FALSE(parent.windowExists(window));
    EXPECT_EQ(runLoop.eventHandlerCount(), 0u);
    EXPECT_EQ(runLoop.timerCount(), 0u);
    EXPECT_EQ(runLoop.referenceCount(), 0);
    const uint64_t callsBefore = runLoop.timerCallCount();
    runLoop.runFor(50ms);
    EXPECT_EQ(runLoop.timerCallCount(), callsBefore);
    EXPECT_TRUE(runLoop.timersGone());
    view->setFrame(nullptr);
    view = nullptr;
    EXPECT_EQ(plugFrame.referenceCount(), 0);

    // The module's last exit takes its window class off (Windows keeps a library's classes after unloading).
    instance = nullptr;
    module = nullptr;
    EXPECT_FALSE(kiv::windowhost::windowClassRegistered(windowClass));
}

} // namespace

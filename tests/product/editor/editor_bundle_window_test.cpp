// The built bundle's editor, made by the controller the module's factory creates and opened in a host's X11
// window: it draws, takes a drag, and leaves nothing behind when removed.
#include "editor_test_support.h"
#include "host/component_handler.h"
#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "x11host/display.h"
#include "x11host/parent_window.h"
#include "x11host/run_loop.h"
#include "x11host/synthetic_input.h"
#include "x11host/window_image.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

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
    if (!kiv::x11host::displayAvailable())
        GTEST_SKIP() << "no X display";
    kiv::host::PluginModule module(KIV_MODULE_PATH);
    ASSERT_TRUE(module.ok());
    kiv::host::PluginInstance instance(module.factory());
    ASSERT_TRUE(instance.ok()) << instance.error();

    kiv::x11host::RunLoop runLoop;
    kiv::editor_host::PlugFrame plugFrame(&runLoop);
    kiv::x11host::ParentWindow parent(800, 300);
    kiv::x11host::SyntheticInput input(parent.connection());
    ASSERT_TRUE(parent.valid());
    ASSERT_TRUE(input.available());

    auto view = Steinberg::owned(instance.controller()->createView(Steinberg::Vst::ViewType::kEditor));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isPlatformTypeSupported(Steinberg::kPlatformTypeX11EmbedWindowID),
              Steinberg::kResultTrue);
    ASSERT_EQ(view->setFrame(&plugFrame), Steinberg::kResultTrue);
    ASSERT_EQ(view->attached(parent.handle(), Steinberg::kPlatformTypeX11EmbedWindowID),
              Steinberg::kResultOk);

    parent.sync();
    const auto children = parent.children();
    ASSERT_EQ(children.size(), 1u);
    const xcb_window_t window = children.front();
    int16_t x = -1, y = -1;
    uint16_t width = 0, height = 0;
    ASSERT_TRUE(parent.geometry(window, x, y, width, height));
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 194);
    EXPECT_EQ(runLoop.eventHandlerCount(), 1u);
    EXPECT_GE(runLoop.timerCount(), 1u);

    EXPECT_TRUE(runLoop.runUntil(
        [&]
        {
            const auto picture = kiv::x11host::windowImage(parent.connection(), window);
            return showsTheEditorsBackground(picture) && brightTitlePixels(picture) > 50;
        }))
        << "the window shows the editor";

    input.moveTo(window, 166, 96);
    input.pressButton(1);
    input.moveTo(window, 166, 82);
    input.releaseButton(1);
    ASSERT_TRUE(runLoop.runUntil([&] { return instance.handler().count(HandlerCallKind::EndEdit) == 1; }));
    const std::vector<kiv::host::HandlerCall> expected = {
        {HandlerCallKind::BeginEdit, kRampParam, 0, 0},
        {HandlerCallKind::PerformEdit, kRampParam, static_cast<double>(4.0f / 15.0f), 0},
        {HandlerCallKind::EndEdit, kRampParam, 0, 0},
    };
    EXPECT_EQ(instance.handler().calls(), expected);

    EXPECT_EQ(view->removed(), Steinberg::kResultOk);
    parent.sync();
    EXPECT_TRUE(parent.children().empty());
    EXPECT_FALSE(parent.windowExists(window));
    EXPECT_EQ(runLoop.eventHandlerCount(), 0u);
    EXPECT_EQ(runLoop.timerCount(), 0u);
    EXPECT_EQ(runLoop.referenceCount(), 0);
    view->setFrame(nullptr);
    view = nullptr;
    EXPECT_EQ(plugFrame.referenceCount(), 0);
}

} // namespace

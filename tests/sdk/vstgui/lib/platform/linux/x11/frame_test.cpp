// The X11 frame's needs beyond a parent window: without the host's run loop it does not open.
#include "hosting/run_loop.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/linux/x11/x11_frame_config.h"
#include "vstgui/vstgui_init.h"
#include "window_host/linux/display.h"
#include "window_host/linux/parent_window.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace
{

class X11FrameTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { VSTGUI::init(nullptr); }
    static void TearDownTestSuite() { VSTGUI::exit(); }
};

TEST_F(X11FrameTest, RefusesWithoutARunLoop)
{
    if (!kiv::x11host::displayAvailable())
        GTEST_SKIP() << "no X display";
    kiv::x11host::ParentWindow parent(200, 100);
    kiv::x11host::RunLoop loop;
    ASSERT_TRUE(parent.valid());
    auto* frame = new CFrame(CRect(0, 0, 50, 50), nullptr);
    X11::FrameConfig noLoop;
    EXPECT_FALSE(frame->open(parent.handle(), PlatformType::kX11EmbedWindowID, &noLoop));
    EXPECT_FALSE(frame->open(parent.handle(), PlatformType::kX11EmbedWindowID, nullptr));
    EXPECT_FALSE(frame->isOpen());
    frame->close();
    parent.sync();
    EXPECT_TRUE(parent.children().empty());
    EXPECT_EQ(loop.eventHandlerCount(), 0u);
    EXPECT_EQ(loop.referenceCount(), 0);
}

} // namespace

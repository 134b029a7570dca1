// A host that destroys its window while the frame is open: the frame's window goes with it, its timers stop,
// and the frame still answers and closes.
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/frame_timer_scope.h"
#include "vstgui/vstgui_init.h"
#include "window_host/win32/display.h"
#include "window_host/win32/message_pump.h"
#include "window_host/win32/parent_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

using namespace VSTGUI;
using namespace std::chrono_literals;

namespace
{

TEST(FrameParentGoneTest, TheFrameOutlivesItsWindowSafely)
{
    if (!kiv::win32host::displayAvailable())
        GTEST_SKIP() << "no desktop";
    VSTGUI::init(nullptr);
    kiv::win32host::MessagePump pump;
    auto parent = std::make_unique<kiv::win32host::ParentWindow>(300, 200);
    auto* frame = new CFrame(CRect(0, 0, 120, 80), nullptr);
    ASSERT_TRUE(frame->open(parent->handle(), PlatformType::kHWND));
    HWND window = static_cast<HWND>(frame->getPlatformFrame()->getPlatformRepresentation());
    int fired = 0;
    SharedPointer<CVSTGUITimer> timer;
    {
        FrameTimerScope scope(frame);
        timer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++fired; }, 10);
    }
    ASSERT_TRUE(pump.runUntil([&] { return fired > 0; }));

    parent = nullptr;
    EXPECT_EQ(IsWindow(window), 0);
    EXPECT_FALSE(timer->isRunning()) << "the window's timers went with it";
    EXPECT_EQ(frame->getPlatformFrame()->getTimerScheduler(), nullptr);
    EXPECT_EQ(frame->getPlatformFrame()->getPlatformRepresentation(), nullptr);
    frame->invalid();
    EXPECT_FALSE(frame->getPlatformFrame()->invalidRect(CRect(0, 0, 10, 10)));
    EXPECT_TRUE(frame->setSize(200, 100)) << "the frame keeps its own size";
    EXPECT_FALSE(frame->updateNow());
    const int firedBefore = fired;
    pump.runFor(30ms);
    EXPECT_EQ(fired, firedBefore);
    // A timer started now has no window to run on: it goes to the manual loop, not to a dead window.
    EXPECT_TRUE(timer->start());
    timer->stop();
    frame->close();
    VSTGUI::exit();
}

} // namespace

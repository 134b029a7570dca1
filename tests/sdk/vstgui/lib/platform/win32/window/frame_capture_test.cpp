// The Win32 frame holds the pointer while a button is down; another window taking it ends the drag as a
// cancelled one, since the release will never come to the frame.
#include "vstgui/lib/cframe.h"
#include "vstgui/vstgui_init.h"
#include "window_host/win32/display.h"
#include "window_host/win32/message_pump.h"
#include "window_host/win32/parent_window.h"
#include "window_host/win32/synthetic_input.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace VSTGUI;
using namespace std::chrono_literals;

namespace
{

class PressedView : public CView
{
public:
    using CView::CView;
    void onMouseDownEvent(MouseDownEvent& event) override
    {
        ++downs;
        event.consumed = true;
    }
    void onMouseUpEvent(MouseUpEvent& event) override
    {
        ++ups;
        event.consumed = true;
    }
    void onMouseCancelEvent(MouseCancelEvent& event) override
    {
        ++cancels;
        event.consumed = true;
    }
    int downs = 0;
    int ups = 0;
    int cancels = 0;
};

class FrameCaptureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { VSTGUI::init(nullptr); }
    static void TearDownTestSuite() { VSTGUI::exit(); }

    void SetUp() override
    {
        if (!kiv::win32host::displayAvailable())
            GTEST_SKIP() << "no desktop";
        frame = new CFrame(CRect(0, 0, 200, 120), nullptr);
        view = new PressedView(CRect(20, 20, 140, 90));
        frame->addView(view);
        ASSERT_TRUE(frame->open(parent.handle(), PlatformType::kHWND));
        window = static_cast<HWND>(frame->getPlatformFrame()->getPlatformRepresentation());
    }
    void TearDown() override
    {
        if (frame)
            frame->close();
        if (GetCapture() != nullptr)
            ReleaseCapture();
    }
    void press()
    {
        input.moveTo(window, 50, 40);
        const int before = view->downs;
        input.pressButton(VK_LBUTTON);
        ASSERT_TRUE(pump.runUntil([&] { return view->downs == before + 1; }));
        ASSERT_EQ(GetCapture(), window) << "the frame holds the pointer during the drag";
    }

    kiv::win32host::ParentWindow parent{400, 300};
    kiv::win32host::MessagePump pump;
    kiv::win32host::SyntheticInput input;
    CFrame* frame = nullptr;
    PressedView* view = nullptr;
    HWND window = nullptr;
};

TEST_F(FrameCaptureTest, ReleasingTheButtonGivesThePointerBack)
{
    press();
    input.releaseButton(VK_LBUTTON);
    ASSERT_TRUE(pump.runUntil([&] { return view->ups == 1; }));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(view->cancels, 0);
}

TEST_F(FrameCaptureTest, AnotherWindowTakingThePointerCancelsTheDrag)
{
    press();
    SetCapture(parent.id());
    EXPECT_TRUE(pump.runUntil([&] { return view->cancels > 0; }))
        << "the pressed view hears that its drag ended";
    EXPECT_EQ(view->cancels, 1);
    input.releaseButton(VK_LBUTTON);
    pump.runFor(50ms);
    EXPECT_EQ(view->ups, 0) << "the release went to the window that holds the pointer";
    ReleaseCapture();

    // The next press starts a fresh drag.
    press();
    input.releaseButton(VK_LBUTTON);
    ASSERT_TRUE(pump.runUntil([&] { return view->ups == 1; }));
    EXPECT_EQ(view->cancels, 1);
}

TEST_F(FrameCaptureTest, ClosingTheFrameDuringADragGivesThePointerBack)
{
    press();
    frame->close();
    frame = nullptr;
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(IsWindow(window), 0);
    input.releaseButton(VK_LBUTTON);
    pump.runFor(30ms);
}

} // namespace

// The frame windows' class: a child window of the module's own class, registered on first use and taken off
// by the layer's last exit, even when a frame outlived an exit.
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/win32/window/frame_window_class.h"
#include "vstgui/vstgui_init.h"
#include "window_host/win32/display.h"
#include "window_host/win32/parent_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

using namespace VSTGUI;

namespace
{

// Class registration is state of the whole process, not of a test. Tests that open frames
// therefore pair init with exit, and a leftover registration would break the next test's starting
// checks.
class WindowClassTest : public ::testing::Test
{
protected:
    // The skip returns from SetUp and the test body does not run. The parent is a member, so it is
    // constructed before this check, even without a desktop.
    void SetUp() override
    {
        if (!kiv::win32host::displayAvailable())
            GTEST_SKIP() << "no desktop";
        ASSERT_TRUE(parent.valid());
    }

    // A frame opened in the parent; null when it does not open.
    CFrame* open()
    {
        auto* frame = new CFrame(CRect(0, 0, 120, 80), nullptr);
        if (!frame->open(parent.handle(), PlatformType::kHWND))
        {
            frame->close();
            return nullptr;
        }
        return frame;
    }
    static HWND windowOf(CFrame* frame)
    {
        // Read the handle while the frame is open; tests that look at the window after close keep
        // a copy.
        return static_cast<HWND>(frame->getPlatformFrame()->getPlatformRepresentation());
    }

    kiv::win32host::ParentWindow parent{300, 200};
};

TEST_F(WindowClassTest, TheNameCarriesTheModulesAddress)
{
    // The address is padded to sixteen upper-case hex digits: a module at 0x140000000 gives
    // VSTGUI.Frame.0000000140000000. Modules loaded in one process have different addresses, so
    // their class names cannot collide.
    wchar_t expected[48];
    std::swprintf(expected, 48, L"VSTGUI.Frame.%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr))));
    EXPECT_EQ(std::wstring(Win32::frameWindowClassName()), std::wstring(expected));
    EXPECT_EQ(Win32::moduleInstance(), GetModuleHandleW(nullptr)) << "a test program is its own module";
}

TEST_F(WindowClassTest, AFrameIsAVisibleChildOfTheModulesClass)
{
    VSTGUI::init(nullptr);
    CFrame* frame = open();
    ASSERT_NE(frame, nullptr);
    HWND window = windowOf(frame);
    wchar_t name[64];
    // GetClassNameW returns 0 on failure and the buffer starts uninitialised, so the test stops
    // here before reading it.
    ASSERT_GT(GetClassNameW(window, name, 64), 0);
    EXPECT_EQ(std::wstring(name), std::wstring(Win32::frameWindowClassName()));
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetClassLongPtrW(window, GCLP_HMODULE)), Win32::moduleInstance());
    // GetParent returns the owner for a popup window, so the WS_CHILD check is needed to show a
    // real child.
    EXPECT_EQ(GetParent(window), parent.id());
    EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_NE(IsWindowVisible(window), 0);
    frame->close();
    EXPECT_EQ(IsWindow(window), 0);
    VSTGUI::exit();
}

TEST_F(WindowClassTest, RegisteredOnFirstUseUntilTheLastExit)
{
    VSTGUI::init(nullptr);
    EXPECT_FALSE(Win32::frameWindowClassRegistered()) << "nothing registers before a frame opens";
    // The second round opens a frame with the class already present. Windows refuses to register a
    // name twice, so opening has to reuse the class.
    for (int round = 0; round < 2; ++round)
    {
        CFrame* frame = open();
        ASSERT_NE(frame, nullptr) << round;
        EXPECT_TRUE(Win32::frameWindowClassRegistered());
        frame->close();
        EXPECT_TRUE(Win32::frameWindowClassRegistered()) << "kept for the module's next frame";
    }
    VSTGUI::exit();
    EXPECT_FALSE(Win32::frameWindowClassRegistered());

    // A new start registers it again.
    VSTGUI::init(nullptr);
    CFrame* frame = open();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Win32::frameWindowClassRegistered());
    frame->close();
    VSTGUI::exit();
    EXPECT_FALSE(Win32::frameWindowClassRegistered());
}

// UnregisterClass fails while a window of the class exists, so the first exit cannot remove it.
// Closing the frame later does not remove it either; the next init and exit pair does, without
// opening a frame.
TEST_F(WindowClassTest, AFrameThatOutlivesTheExitKeepsTheClassUntilTheNextExit)
{
    VSTGUI::init(nullptr);
    CFrame* frame = open();
    ASSERT_NE(frame, nullptr);
    HWND window = windowOf(frame);
    VSTGUI::exit();
    EXPECT_TRUE(Win32::frameWindowClassRegistered()) << "the system keeps a class while a window has it";
    EXPECT_NE(IsWindow(window), 0);
    frame->close();
    EXPECT_EQ(IsWindow(window), 0);
    VSTGUI::init(nullptr);
    VSTGUI::exit();
    EXPECT_FALSE(Win32::frameWindowClassRegistered());
}

TEST_F(WindowClassTest, OpensOnlyInAWindow)
{
    VSTGUI::init(nullptr);
    // Null and a number that is no window's handle must both be refused. The frame is still closed
    // after the failed open, and the parent must end up without children.
    for (void* notAWindow : {static_cast<void*>(nullptr), reinterpret_cast<void*>(uintptr_t{0x7fffff})})
    {
        auto* frame = new CFrame(CRect(0, 0, 120, 80), nullptr);
        EXPECT_FALSE(frame->open(notAWindow, PlatformType::kHWND));
        frame->close();
    }
    EXPECT_TRUE(parent.children().empty());
    VSTGUI::exit();
}

} // namespace

// A host container or plug-in bridge that relays the keys its own window gets into the frame's window: a key
// the editor does not use goes on to that parent once, and never bounces between the two.
#include "vstgui/lib/cframe.h"
#include "vstgui/vstgui_init.h"
#include "window_host/win32/display.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <ostream>

using namespace VSTGUI;

namespace
{

// The parent relays every key to its first child, by SendMessage or by PostMessage, and counts them.
struct Relay
{
    bool bySending = true;
    int keyDowns = 0;
    int keyUps = 0;
};
Relay relay;

LRESULT CALLBACK relayingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_KEYUP)
    {
        ++(message == WM_KEYDOWN ? relay.keyDowns : relay.keyUps);
        if (HWND child = GetWindow(window, GW_CHILD))
        {
            if (relay.bySending)
                SendMessageW(child, message, wParam, lParam);
            else
                PostMessageW(child, message, wParam, lParam);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeRelayingParent()
{
    static const ATOM registered = []
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = relayingProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"kiv.test.RelayingParent";
        return RegisterClassExW(&windowClass);
    }();
    if (registered == 0)
        return nullptr;
    return CreateWindowExW(0, L"kiv.test.RelayingParent", L"relay", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 300,
                           200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Dispatches what is queued for a while, at most so many messages: a bounce would never leave the queue
// empty.
void pumpAWhile()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    MSG message;
    for (int dispatched = 0; dispatched < 5000 && std::chrono::steady_clock::now() < end;)
    {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) == 0)
        {
            Sleep(1);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++dispatched;
    }
}

struct RelayCase
{
    const char* name;
    bool bySending;
};

void PrintTo(const RelayCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameKeyRelayTest : public testing::TestWithParam<RelayCase>
{
protected:
    static void SetUpTestSuite() { VSTGUI::init(nullptr); }
    static void TearDownTestSuite() { VSTGUI::exit(); }
};

TEST_P(FrameKeyRelayTest, AKeyTheEditorLeavesReachesARelayingParentOnce)
{
    if (!kiv::win32host::displayAvailable())
        GTEST_SKIP() << "no desktop";
    relay = {};
    relay.bySending = GetParam().bySending;
    HWND parent = makeRelayingParent();
    ASSERT_NE(parent, nullptr);
    auto* frame = new CFrame(CRect(0, 0, 120, 80), nullptr);
    ASSERT_TRUE(frame->open(parent, PlatformType::kHWND));
    HWND window = static_cast<HWND>(frame->getPlatformFrame()->getPlatformRepresentation());

    // 'Q' typed to the editor's window, which no view takes: scan code 0x10, one press, then its release.
    PostMessageW(window, WM_KEYDOWN, 'Q', 0x00100001);
    PostMessageW(window, WM_KEYUP, 'Q', static_cast<LPARAM>(0xC0100001u));
    pumpAWhile();
    EXPECT_EQ(relay.keyDowns, 1);
    EXPECT_EQ(relay.keyUps, 1);

    // A key the host relays first (its window had it) goes back to it once as well.
    relay.keyDowns = 0;
    PostMessageW(parent, WM_KEYDOWN, 'W', 0x00110001);
    pumpAWhile();
    EXPECT_EQ(relay.keyDowns, 2) << "the host's own, and the editor's passing it on";

    frame->close();
    DestroyWindow(parent);
}

INSTANTIATE_TEST_SUITE_P(Relays, FrameKeyRelayTest,
                         testing::Values(RelayCase{"BySendMessage", true}, RelayCase{"ByPostMessage", false}),
                         [](const testing::TestParamInfo<RelayCase>& info) { return info.param.name; });

} // namespace

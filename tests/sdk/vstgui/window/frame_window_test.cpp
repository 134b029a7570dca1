// The frame as a real child window of a host's window (X11 on the host's run loop, Win32 with its own
// timers): input, timers, drawing, the menu, and closing clean.
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/coptionmenu.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "vstgui/lib/option_menu_popup.h"
#include "vstgui/lib/platform/frame_timer_scope.h"
#include "vstgui/vstgui_init.h"
#include "window_host/window_host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace VSTGUI;
using namespace std::chrono_literals;
using kiv::windowhost::Button;
using kiv::windowhost::characterKey;
using kiv::windowhost::HostLoop;
using kiv::windowhost::HostWindow;
using kiv::windowhost::Input;
using kiv::windowhost::loopTakesRegistrations;
using kiv::windowhost::virtualKey;
using kiv::windowhost::WindowId;

namespace
{

// One flat record serves mouse, wheel and keyboard events alike. Fields that a kind of event
// doesn't carry are filled with zero or empty values by the handler that logs it, so a test should
// read only the fields that belong to the type it asked for.
struct Record
{
    EventType type;
    CPoint where;
    MouseEventButtonState buttons;
    Modifiers modifiers;
    char32_t character;
    VirtualKey virt;
    bool repeat;
    double deltaY;
};

// Records every event that reaches it; paints itself in two colours so screenshots have something to compare.
class RecordingView : public CView
{
public:
    explicit RecordingView(const CRect& r) : CView(r) { setWantsFocus(true); }
    void draw(CDrawContext* context) override
    {
        context->setDrawMode(kAntiAliasing);
        context->setFillColor(CColor(200, 60, 40));
        context->drawRect(getViewSize(), kDrawFilled);
        context->setFillColor(CColor(240, 220, 90));
        CRect inner = getViewSize();
        inner.inset(12, 10);
        context->drawEllipse(inner, kDrawFilled);
        // Without a system font the text is left out. The window and the offscreen rendering both
        // run this same draw, so they can still be compared.
        if (kSystemFont)
        {
            context->setFont(kSystemFont);
            context->setFontColor(CColor(20, 20, 30));
            context->drawString("Lissor", getViewSize());
        }
    }
    void onMouseDownEvent(MouseDownEvent& e) override
    {
        log.push_back({e.type, e.mousePosition, e.buttonState, e.modifiers, 0, {}, false, 0});
        // Taking the press makes this the pressed view, so the moves and the release that follow
        // come here even outside its rectangle. The drag test depends on it.
        e.consumed = true;
        // The hook runs after the press is logged and while the frame is still handling the event.
        // The two-frame timer test uses that moment to start a timer from inside a's event
        // handling.
        if (onDown)
            onDown();
    }
    void onMouseUpEvent(MouseUpEvent& e) override
    {
        log.push_back({e.type, e.mousePosition, e.buttonState, e.modifiers, 0, {}, false, 0});
        e.consumed = true;
    }
    void onMouseMoveEvent(MouseMoveEvent& e) override
    {
        log.push_back({e.type, e.mousePosition, e.buttonState, e.modifiers, 0, {}, false, 0});
        e.consumed = true;
    }
    void onMouseEnterEvent(MouseEnterEvent& e) override
    {
        log.push_back({e.type, e.mousePosition, e.buttonState, e.modifiers, 0, {}, false, 0});
    }
    void onMouseExitEvent(MouseExitEvent& e) override
    {
        log.push_back({e.type, e.mousePosition, e.buttonState, e.modifiers, 0, {}, false, 0});
    }
    void onMouseWheelEvent(MouseWheelEvent& e) override
    {
        // The button state stays empty for a wheel event; the distance turned is kept in deltaY,
        // with its sign giving the direction.
        log.push_back({e.type, e.mousePosition, {}, e.modifiers, 0, {}, false, e.deltaY});
        e.consumed = true;
    }
    void onKeyboardEvent(KeyboardEvent& e) override
    {
        log.push_back({e.type, {}, {}, e.modifiers, e.character, e.virt, e.isRepeat, 0});
        e.consumed = true;
    }
    int count(EventType type) const
    {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const Record& r) { return r.type == type; }));
    }
    // Searches from the newest record backwards and gives null if no event of the type was logged.
    // The pointer goes into the log's storage, so it must not be kept across a further event or a
    // clear of the log.
    const Record* last(EventType type) const
    {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    std::vector<Record> log;
    std::function<void()> onDown;
};

// The window is drawn through the system's window drawing, the offscreen picture in memory: antialiased edges
// and glyphs may differ by a few steps of a channel.
constexpr int kTolerance = 16;

// A host window with its own run loop, and a frame opened in it.
struct Host
{
    // The x position lets a test put a second host window beside the first instead of over it.
    explicit Host(int16_t x = 0) : parent(400, 300, x, 0), input(parent) {}

    bool open(const CRect& size = CRect(0, 0, 200, 120))
    {
        frame = new CFrame(size, nullptr);
        frame->setBackgroundColor(CColor(30, 34, 40));
        // The frame owns the view once it is added, so this pointer is good only as long as the
        // frame is open. The view covers x 20 to 140 and y 20 to 90 of the 200 by 120 frame; the
        // tests choose their points inside and outside it by these numbers.
        view = new RecordingView(CRect(20, 20, 140, 90));
        frame->addView(view);
        const auto config = loop.makeFrameConfig();
        // A frame that failed to open must still be closed to give it up, and the pointer is
        // cleared so that the destructor doesn't close it a second time.
        if (!frame->open(parent.handle(), kiv::windowhost::framePlatformType(), config.get()))
        {
            frame->close();
            frame = nullptr;
            return false;
        }
        window = kiv::windowhost::frameWindow(*frame);
        return true;
    }
    // Can be called more than once: after the first call the frame pointer is null and nothing is
    // left to do. Tests that close by hand rely on this, since the destructor calls it again.
    void close()
    {
        if (frame)
            frame->close();
        frame = nullptr;
        view = nullptr;
    }
    ~Host() { close(); }

    // Steps the loop until the window shows what the offscreen rendering of the frame shows.
    bool waitUntilDrawn(int tolerance = kTolerance, int64_t allowedMismatches = 0)
    {
        // Each check renders the frame and captures the window anew, so the window is held against
        // the frame's present state and not against a picture from when the wait began. The wait
        // is given up after five seconds.
        return loop.runUntil([&] { return difference(tolerance).mismatchedPixels <= allowedMismatches; },
                             5000ms);
    }
    ImageDifference difference(int tolerance)
    {
        // Renders the live frame, so its views' draw methods run here as well as for the window. A
        // test that counts draws or lets one throw has to reckon with that.
        const OffscreenImage expected = renderFrame(*frame);
        return compareImages(screenshot(), expected, tolerance);
    }
    OffscreenImage screenshot() { return parent.capture(window); }
    // Base coordinates of the frame to window pixels.
    int16_t px(CCoord base) const { return static_cast<int16_t>(base * frame->getZoom()); }

    // The order of these members matters. Input is built from the parent window, so the parent
    // comes before it, and the loop comes first so that it outlives both. The frame itself is
    // closed in the destructor's body, while loop and parent still exist.
    HostLoop loop;
    HostWindow parent;
    Input input;
    CFrame* frame = nullptr;
    RecordingView* view = nullptr;
    WindowId window = 0;
};

// VSTGUI is started once for the whole suite, but each test gets a fresh host window, loop and
// open frame. Without a display a test is skipped, and a failed assertion in SetUp keeps its body
// from running, so the bodies can use the host without checking it.
class FrameWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { VSTGUI::init(nullptr); }
    static void TearDownTestSuite() { VSTGUI::exit(); }

    void SetUp() override
    {
        if (!kiv::windowhost::displayAvailable())
            GTEST_SKIP() << "no display";
        host = std::make_unique<Host>();
        ASSERT_TRUE(host->parent.valid());
        ASSERT_TRUE(host->input.available()) << "no synthetic input";
        ASSERT_TRUE(host->open());
    }
    // Also runs after a skipped SetUp, when the pointer is still null and the reset does nothing.
    void TearDown() override { host.reset(); }

    std::unique_ptr<Host> host;
};

TEST_F(FrameWindowTest, OpensAsAMappedChildWindowOfTheHostsWindow)
{
    auto& h = *host;
    // Comparing the whole list checks two things at once: the frame's window is a direct child of
    // the host's, and it is the only one.
    EXPECT_EQ(h.parent.children(), std::vector<WindowId>{h.window});
    int16_t x, y;
    uint16_t width, height;
    ASSERT_TRUE(h.parent.geometry(h.window, x, y, width, height));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 120);
    EXPECT_TRUE(h.parent.isMapped(h.window));
    // An X11 window's connection is on the host's run loop, which it holds; a Win32 window needs neither.
    EXPECT_EQ(h.loop.eventHandlerCount(), loopTakesRegistrations() ? 1u : 0u)
        << "the connection's descriptor is on the host's loop";
    EXPECT_EQ(h.loop.referenceCount() > 0, loopTakesRegistrations());
}

TEST_F(FrameWindowTest, RefusesAParentThatIsNoWindow)
{
    auto* frame = new CFrame(CRect(0, 0, 50, 50), nullptr);
    const auto config = host->loop.makeFrameConfig();
    // The same frame is tried with a handle that names no window and then with null, so the first
    // refusal must leave it in a state where open can be called again.
    for (void* parent : {reinterpret_cast<void*>(uintptr_t{0x7fffff}), static_cast<void*>(nullptr)})
        EXPECT_FALSE(frame->open(parent, kiv::windowhost::framePlatformType(), config.get()))
            << "no such window";
    EXPECT_FALSE(frame->isOpen());
    frame->close();
    // A refused open must leave nothing behind: the counts are those of the fixture's own frame,
    // which stays open throughout.
    EXPECT_EQ(host->parent.children().size(), 1u) << "only the fixture's frame";
    EXPECT_EQ(host->loop.eventHandlerCount(), loopTakesRegistrations() ? 1u : 0u)
        << "only the fixture's frame is registered";
}

TEST_F(FrameWindowTest, TimerStartedWhileOpenRunsOnTheHostsLoop)
{
    auto& h = *host;
    // The first drawing is let through before the count is taken, so that the numbers below start
    // from a settled frame.
    h.waitUntilDrawn();
    int fired = 0;
    const std::size_t before = kiv::windowhost::frameTimerCount(*h.frame);
    // The timer starts on construction, which is why the frame's count goes up by one without a
    // call to start.
    auto timer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++fired; }, 5);
    EXPECT_EQ(kiv::windowhost::frameTimerCount(*h.frame), before + 1);
    // Only a lower bound, because the host's loop may hold timers other than this one. The frame's
    // own count above is exact.
    EXPECT_GE(h.loop.timerCount(), loopTakesRegistrations() ? 1u : 0u);
    EXPECT_TRUE(h.loop.runUntil([&] { return fired >= 3; }));
    timer->stop();
    EXPECT_EQ(kiv::windowhost::frameTimerCount(*h.frame), before);
    // The loop's timers are given up to a second to go. The result of the wait isn't used, because
    // the next line checks the count itself.
    h.loop.runUntil([&] { return h.loop.timerCount() == 0; }, 1000ms);
    EXPECT_EQ(h.loop.timerCount(), 0u);
    const int afterStop = fired;
    // Thirty milliseconds are six periods of the 5 ms timer, so one that still ran would show in
    // the count.
    h.loop.runFor(30ms);
    EXPECT_EQ(fired, afterStop);
}

TEST_F(FrameWindowTest, ClosingLeavesNoWindowHandlerTimerOrReference)
{
    auto& h = *host;
    int fired = 0;
    auto timer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++fired; }, 10);
    auto idle = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) {}, 1000);
    h.view->invalid(); // a redraw pending on the loop as well
    const WindowId window = h.window;
    // Exactly two although a redraw is pending: the frame's count covers the timers made above.
    // The loop's count may be higher, so it is checked only from below.
    EXPECT_EQ(kiv::windowhost::frameTimerCount(*h.frame), 2u);
    EXPECT_GE(h.loop.timerCount(), loopTakesRegistrations() ? 2u : 0u);
    h.close();
    h.parent.sync();
    EXPECT_TRUE(h.parent.children().empty());
    EXPECT_FALSE(h.parent.windowExists(window));
    EXPECT_EQ(h.loop.eventHandlerCount(), 0u);
    EXPECT_EQ(h.loop.timerCount(), 0u);
    EXPECT_EQ(h.loop.referenceCount(), 0);
    // The test still holds both timers, so they outlive the frame; closing must have stopped them,
    // not merely let go of them.
    EXPECT_FALSE(timer->isRunning());
    EXPECT_FALSE(idle->isRunning());
    // The loop hasn't run since the timers were made, so nothing has fired yet. Two periods of the
    // 10 ms timer now pass, and a callback left on the loop would raise the count.
    h.loop.runFor(20ms);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(h.loop.timersGone());
}

TEST_F(FrameWindowTest, ClickReachesTheViewAsDownAndUpInFrameCoordinates)
{
    for (double zoom : {1., 2.})
    {
        auto& h = *host;
        // Window pixels grow with the zoom while event positions stay in base coordinates. At zoom
        // 2 the window is 400 by 240, the click goes to pixel 100, 80, and the view must still
        // report 50, 40.
        h.frame->setZoom(zoom);
        h.frame->setSize(200 * zoom, 120 * zoom);
        h.waitUntilDrawn();
        // Both zooms use the same view, so the first round's click has to be dropped for the
        // counts of one to hold in the second.
        h.view->log.clear();
        h.input.click(h.window, h.px(50), h.px(40));
        // The release is the last event of a click, so once it has arrived the press must already
        // be in the log.
        ASSERT_TRUE(h.loop.runUntil([&] { return h.view->count(EventType::MouseUp) == 1; })) << zoom;
        ASSERT_EQ(h.view->count(EventType::MouseDown), 1);
        const Record& down = *h.view->last(EventType::MouseDown);
        EXPECT_EQ(down.where, CPoint(50, 40)) << zoom;
        EXPECT_TRUE(down.buttons.isLeft());
        EXPECT_TRUE(h.view->last(EventType::MouseUp)->buttons.isLeft());
        // The counts don't tell the order of the two events, so the log is searched for whichever
        // came first. One is certain to be found, since both were asserted above.
        const auto first = std::find_if(
            h.view->log.begin(), h.view->log.end(),
            [](const Record& r) { return r.type == EventType::MouseDown || r.type == EventType::MouseUp; });
        EXPECT_EQ(first->type, EventType::MouseDown) << "down comes before up";
    }
}

TEST_F(FrameWindowTest, DragKeepsGoingToThePressedViewOutsideIt)
{
    auto& h = *host;
    h.waitUntilDrawn();
    h.input.moveTo(h.window, 50, 40);
    h.input.pressButton();
    h.input.moveTo(h.window, 170, 100); // outside the view, inside the frame
    h.input.releaseButton();
    ASSERT_TRUE(h.loop.runUntil([&] { return h.view->count(EventType::MouseUp) == 1; }));
    const Record* move = h.view->last(EventType::MouseMove);
    ASSERT_NE(move, nullptr) << "the pressed view hears the drag";
    EXPECT_EQ(move->where, CPoint(170, 100));
    EXPECT_TRUE(move->buttons.isLeft());
    EXPECT_EQ(h.view->last(EventType::MouseUp)->where, CPoint(170, 100));
}

TEST_F(FrameWindowTest, PointerEnteringAndLeavingTheViewAndTheWindow)
{
    auto& h = *host;
    h.waitUntilDrawn();
    // The pointer starts inside the frame but outside the view, which begins at 20, 20, so that
    // the next move crosses the view's edge and gives exactly one enter event.
    h.input.moveTo(h.window, 5, 5);
    h.input.moveTo(h.window, 60, 50);
    ASSERT_TRUE(h.loop.runUntil([&] { return h.view->count(EventType::MouseEnter) == 1; }));
    // These coordinates are relative to the host's window. The frame's window covers only its
    // first 200 by 120 pixels, so the pointer leaves both the view and the window.
    h.input.moveTo(h.parent.id(), 350, 250); // out of the frame's window into the host's
    ASSERT_TRUE(h.loop.runUntil([&] { return h.view->count(EventType::MouseExit) == 1; }));
    EXPECT_EQ(h.view->count(EventType::MouseEnter), 1);
}

TEST_F(FrameWindowTest, UncoveredWindowIsRepaintedFromItsBackBuffer)
{
    auto& h = *host;
    ASSERT_TRUE(h.waitUntilDrawn());
    {
        // The cover is as large as the host's window and lives only in this block. Its destruction
        // at the closing brace is what uncovers the frame.
        HostWindow cover(400, 300);
        ASSERT_TRUE(cover.valid());
    }
    h.parent.sync();
    EXPECT_TRUE(h.waitUntilDrawn()) << "after the covering window went";
}

TEST_F(FrameWindowTest, RightButtonAndWheel)
{
    auto& h = *host;
    h.waitUntilDrawn();
    h.input.moveTo(h.window, 60, 50);
    h.input.pressButton(Button::Right);
    h.input.releaseButton(Button::Right);
    h.input.wheel(1);
    h.input.wheel(-1);
    ASSERT_TRUE(h.loop.runUntil([&] { return h.view->count(EventType::MouseWheel) == 2; }));
    EXPECT_TRUE(h.view->last(EventType::MouseDown)->buttons.isRight());
    // The deltas are gathered in the order they came, since last would show only the second notch
    // and not that up came before down.
    std::vector<double> wheel;
    for (const auto& r : h.view->log)
        if (r.type == EventType::MouseWheel)
            wheel.push_back(r.deltaY);
    EXPECT_EQ(wheel, (std::vector<double>{1., -1.})) << "a notch up, a notch down";
    EXPECT_EQ(h.view->count(EventType::MouseDown), 1) << "wheel buttons are no presses";
}

TEST_F(FrameWindowTest, KeysReachTheFocusView)
{
    auto& h = *host;
    // Two kinds of focus are needed: the window must have the system's keyboard focus to receive
    // keys, and the frame must know which view to pass them to.
    h.frame->setFocusView(h.view);
    h.parent.focus(h.window);
    h.input.tapKey(characterKey(U'a'));
    h.input.pressKey(virtualKey(VirtualKey::ShiftModifier));
    h.input.tapKey(characterKey(U'a'));
    h.input.releaseKey(virtualKey(VirtualKey::ShiftModifier));
    h.input.tapKey(virtualKey(VirtualKey::Return));
    // Four keys are pressed and released: a, Shift, a again while Shift is held, and Return. The
    // presses come in that order, but Shift is released after the second a, so the releases are
    // only counted.
    ASSERT_TRUE(h.loop.runUntil([&] { return h.view->count(EventType::KeyUp) == 4; }));
    std::vector<Record> downs;
    for (const auto& r : h.view->log)
        if (r.type == EventType::KeyDown)
            downs.push_back(r);
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(downs[0].character, U'a');
    EXPECT_TRUE(downs[0].modifiers.empty());
    EXPECT_EQ(downs[1].virt, VirtualKey::ShiftModifier);
    // The same physical key gives a capital here: the character is reported with Shift applied,
    // and the modifier is set beside it.
    EXPECT_EQ(downs[2].character, U'A');
    EXPECT_TRUE(downs[2].modifiers.is(ModifierKey::Shift));
    EXPECT_EQ(downs[3].virt, VirtualKey::Return);
    for (const auto& d : downs)
        EXPECT_FALSE(d.repeat);
}

TEST_F(FrameWindowTest, HeldKeyRepeatsAsPressesMarkedRepeatWithOneRelease)
{
    // X11's auto-repeat sends a release and a press at the same time for every repeat; Windows sends presses.
    auto& h = *host;
    h.frame->setFocusView(h.view);
    h.parent.focus(h.window);
    const auto b = characterKey(U'b');
    ASSERT_TRUE(h.input.pressKey(b));
    h.input.repeatHeldKey(b, 3);
    // The outcome is kept and asserted only after the key is released. An assertion here would
    // leave the test with the key still held down, and that would carry over into whatever runs
    // next.
    const bool repeated = h.loop.runUntil([&] { return h.view->count(EventType::KeyDown) >= 3; }, 5000ms);
    ASSERT_TRUE(h.input.releaseKey(b));
    ASSERT_TRUE(repeated) << "the server did not repeat the held key";
    ASSERT_TRUE(h.loop.runUntil([&] { return h.view->count(EventType::KeyUp) == 1; }));
    // The loop runs on after the first release so that a surplus one, arriving late, would still
    // be counted.
    h.loop.runFor(50ms);
    EXPECT_EQ(h.view->count(EventType::KeyUp), 1) << "the releases of the repeat pairs are no releases";
    std::vector<bool> repeats;
    for (const auto& r : h.view->log)
        if (r.type == EventType::KeyDown)
        {
            repeats.push_back(r.repeat);
            EXPECT_EQ(r.character, U'b');
        }
    // At least three and not exactly three, since the key may repeat further before its release
    // takes effect. Only the first press may be unmarked.
    ASSERT_GE(repeats.size(), 3u);
    EXPECT_FALSE(repeats.front());
    for (std::size_t i = 1; i < repeats.size(); ++i)
        EXPECT_TRUE(repeats[i]) << i;
    EXPECT_EQ(h.view->log.back().type, EventType::KeyUp);
}

TEST_F(FrameWindowTest, MenuOperatedByClickAndByKeysAndDismissed)
{
    auto& h = *host;
    h.parent.focus(h.window);
    std::vector<int32_t> results;
    // Opens a fresh menu with four entries: One is 0, Two is 1, the separator is 2 and the
    // disabled Off is 3. The result is added to the list when the menu closes, so the list's size
    // tells how many menus have finished.
    auto open = [&]
    {
        auto* menu = new COptionMenu();
        menu->addEntry("One", -1, CMenuItem::kChecked);
        menu->addEntry("Two");
        menu->addSeparator();
        menu->addEntry("Off", -1, CMenuItem::kDisabled);
        EXPECT_TRUE(menu->popup(h.frame, CPoint(30, 10),
                                [&](COptionMenu* m) { results.push_back(m->getLastResult()); }));
        // The test gives up its own reference while the menu is still showing. The popup must keep
        // the menu alive until the callback has read its result.
        menu->forget();
        // The popup is the view added last, so it has the highest index. The pointer returned is
        // good only until the menu closes, which is why only the click below uses it.
        auto* popup = dynamic_cast<OptionMenuPopup*>(h.frame->getView(h.frame->getNbViews() - 1));
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(h.waitUntilDrawn()) << "the menu is on screen";
        return popup;
    };

    auto* popup = open();
    const CPoint two = popup->getEntryRect(1).getCenter();
    h.input.click(h.window, h.px(two.x), h.px(two.y));
    ASSERT_TRUE(h.loop.runUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(results.back(), 1);

    open();
    // More presses than there are enabled entries: after Two come only the separator and a
    // disabled entry, so the selection stays at index 1 and Return chooses it.
    h.input.tapKey(virtualKey(VirtualKey::Down));
    h.input.tapKey(virtualKey(VirtualKey::Down));
    h.input.tapKey(virtualKey(VirtualKey::Down));
    h.input.tapKey(virtualKey(VirtualKey::Return));
    ASSERT_TRUE(h.loop.runUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results.back(), 1) << "Down stops at the last enabled entry";

    open();
    h.input.tapKey(virtualKey(VirtualKey::Escape));
    ASSERT_TRUE(h.loop.runUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(results.back(), -1);

    open();
    // This point is in the frame but beside the menu and the recording view. The click must close
    // the menu with -1, the same result as Escape gives.
    h.input.click(h.window, h.px(190), h.px(110));
    ASSERT_TRUE(h.loop.runUntil([&] { return results.size() == 4; }));
    EXPECT_EQ(results.back(), -1);
    EXPECT_EQ(h.view->count(EventType::MouseDown), 0) << "the view below the menu heard nothing";
    EXPECT_TRUE(h.waitUntilDrawn()) << "the menu is gone from the screen";
}

TEST_F(FrameWindowTest, ScreenshotMatchesTheOffscreenRendering)
{
    for (double zoom : {1., 2.})
    {
        auto& h = *host;
        h.frame->setZoom(zoom);
        h.frame->setSize(200 * zoom, 120 * zoom);
        EXPECT_TRUE(h.waitUntilDrawn()) << zoom;
        // Compared once more after the wait so that a failure can report the number of pixels and
        // the largest difference, which the wait itself doesn't give.
        const ImageDifference d = h.difference(kTolerance);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.mismatchedPixels, 0)
            << "zoom " << zoom << ", largest channel difference " << d.maxChannelDelta;
        // Almost every pixel is the same exactly.
        const ImageDifference exact = h.difference(0);
        std::printf("zoom %g: %lld of %d pixels differ from the offscreen rendering, by at most %d\n", zoom,
                    static_cast<long long>(exact.mismatchedPixels), static_cast<int>(200 * 120 * zoom * zoom),
                    exact.maxChannelDelta);
        // With no tolerance at most one pixel in fifty may differ: 480 of 24000 at zoom 1 and 1920
        // of 96000 at zoom 2.
        EXPECT_LE(exact.mismatchedPixels, static_cast<int64_t>(200 * 120 * zoom * zoom / 50)) << zoom;
        // Pictures are written only if the variable names a directory; both are saved so that they
        // can be looked at side by side.
        if (const char* dir = std::getenv("VSTGUI_WINDOW_SNAPSHOT_DIR"))
        {
            h.screenshot().writePng(std::string(dir) + "/window_zoom" + std::to_string(int(zoom)) + ".png");
            renderFrame(*h.frame).writePng(std::string(dir) + "/offscreen_zoom" + std::to_string(int(zoom)) +
                                           ".png");
        }
    }
}

TEST_F(FrameWindowTest, ChangedViewIsRedrawnWithoutAnEvent)
{
    auto& h = *host;
    // The first picture must be on screen before the change. Otherwise the window's opening redraw
    // could show the new colour and the invalidation would go untested.
    ASSERT_TRUE(h.waitUntilDrawn());
    h.frame->setBackgroundColor(CColor(10, 120, 60));
    h.frame->invalid();
    EXPECT_TRUE(h.waitUntilDrawn())
        << "an invalidation outside the frame's own event handling reaches the screen";
}

TEST_F(FrameWindowTest, SizeFollowsSetSize)
{
    auto& h = *host;
    h.frame->setSize(320, 180);
    h.frame->setSize(260, 150); // the last of quick changes holds
    // The loop needs time to carry the change of size to the window; its geometry is asked for
    // only after that.
    h.loop.runFor(30ms);
    h.parent.sync();
    int16_t x, y;
    uint16_t width, height;
    ASSERT_TRUE(h.parent.geometry(h.window, x, y, width, height));
    EXPECT_EQ(width, 260);
    EXPECT_EQ(height, 150);
    EXPECT_EQ(h.frame->getViewSize(), CRect(0, 0, 260, 150));
    EXPECT_TRUE(h.waitUntilDrawn());
}

// A size beyond what the window system and its drawing can take is held to their limit instead of wrapping
// around.
TEST_F(FrameWindowTest, AnOversizedFrameIsHeldToTheLargestWindowAndStillDraws)
{
    auto& h = *host;
    struct Case
    {
        CCoord width, height;
        uint16_t expectedWidth, expectedHeight;
    };
    // Cut to 16 bits, 100000 would become 34464 and 70000 would become 4464. The expected 32767 is
    // the largest signed 16-bit number, and the other side of each size must stay as it was asked
    // for.
    for (const Case& c : {Case{100000, 120, 32767, 120}, Case{160, 70000, 160, 32767}})
    {
        SCOPED_TRACE(c.width);
        h.frame->setSize(c.width, c.height);
        h.loop.runFor(30ms);
        h.parent.sync();
        int16_t x, y;
        uint16_t width, height;
        ASSERT_TRUE(h.parent.geometry(h.window, x, y, width, height)) << "the connection survived";
        EXPECT_EQ(width, c.expectedWidth);
        EXPECT_EQ(height, c.expectedHeight);
    }
    // Back at an ordinary size the frame must draw correctly again, which shows that the oversized
    // steps did no lasting harm to the window or its buffers.
    h.frame->setSize(260, 150);
    EXPECT_TRUE(h.waitUntilDrawn());
}

// A view whose drawing throws costs one picture, not the draw context or the window.
TEST_F(FrameWindowTest, AViewThatThrowsWhileDrawingLeavesTheFrameDrawing)
{
    struct ThrowingView : CView
    {
        using CView::CView;
        void draw(CDrawContext*) override
        {
            // Counted before the throw, so the test can see that the draw was reached even though
            // it never finishes.
            ++draws;
            if (throwing)
                throw std::runtime_error("draw failed");
        }
        bool throwing = true;
        int draws = 0;
    };
    auto& h = *host;
    // Placed to the right of the recording view, which ends at x 140, so the two don't overlap.
    auto* thrower = new ThrowingView(CRect(150, 20, 190, 60));
    h.frame->addView(thrower);
    h.frame->invalid();
    ASSERT_TRUE(h.loop.runUntil([&] { return thrower->draws > 0; })) << "the throwing draw ran";
    // Must be switched off before waitUntilDrawn, because the offscreen rendering it compares with
    // draws this same view. That is also why the wait above looks only at the draw count.
    thrower->throwing = false;
    h.frame->invalid();
    EXPECT_TRUE(h.waitUntilDrawn());
}

TEST_F(FrameWindowTest, TimersOfTwoFramesStayOnTheirOwnLoops)
{
    auto& a = *host;
    // The first host's window is 400 wide and starts at x 0, so at 450 this one doesn't cover the
    // point that is clicked in it.
    Host b(450);
    ASSERT_TRUE(b.open());
    // Frame b opened last; a timer that a's view starts while handling a's click still belongs to a.
    SharedPointer<CVSTGUITimer> started;
    a.view->onDown = [&] { started = makeOwned<CVSTGUITimer>([](CVSTGUITimer*) {}, 1000); };
    a.waitUntilDrawn();
    b.waitUntilDrawn();
    // The frames' own counts hold on both systems; X11's go to the host's run loops as well.
    const bool onLoop = loopTakesRegistrations();
    const auto frameTimers = [](Host& h) { return kiv::windowhost::frameTimerCount(*h.frame); };
    // Taken after both frames have drawn and before the click, so that the differences below come
    // from the timers this test starts.
    const auto before = a.loop.timerCount();
    const auto frameBefore = frameTimers(a);
    a.input.click(a.window, 50, 40);
    ASSERT_TRUE(a.loop.runUntil([&] { return started != nullptr; }));
    EXPECT_EQ(a.loop.timerCount(), onLoop ? before + 1 : 0u);
    EXPECT_EQ(frameTimers(a), frameBefore + 1);
    EXPECT_EQ(b.loop.timerCount(), 0u);
    EXPECT_EQ(frameTimers(b), 0u);

    // From outside any event handling a timer joins the frame opened last, unless its code names its frame.
    auto plain = makeOwned<CVSTGUITimer>([](CVSTGUITimer*) {}, 1000);
    EXPECT_EQ(b.loop.timerCount(), onLoop ? 1u : 0u);
    EXPECT_EQ(frameTimers(b), 1u);
    SharedPointer<CVSTGUITimer> scoped;
    {
        // The scope names frame a for timers made while it lives. Frame a goes from one extra
        // timer to two, while b keeps only the plain one.
        FrameTimerScope scope(a.frame);
        scoped = makeOwned<CVSTGUITimer>([](CVSTGUITimer*) {}, 1000);
    }
    EXPECT_EQ(a.loop.timerCount(), onLoop ? before + 2 : 0u);
    EXPECT_EQ(frameTimers(a), frameBefore + 2);
    EXPECT_EQ(b.loop.timerCount(), onLoop ? 1u : 0u);
    EXPECT_EQ(frameTimers(b), 1u);
    // Closing a stops the two timers that belong to it, the one started in its click and the
    // scoped one, and leaves b's running. From here on only b's frame count can be asked for,
    // since a's frame pointer is now null.
    a.close();
    EXPECT_FALSE(scoped->isRunning());
    EXPECT_TRUE(plain->isRunning());
    EXPECT_FALSE(started->isRunning());
    EXPECT_EQ(a.loop.timerCount(), 0u);
    EXPECT_EQ(frameTimers(b), 1u);
    EXPECT_EQ(b.loop.eventHandlerCount(), onLoop ? 1u : 0u);
    b.close();
    EXPECT_EQ(b.loop.eventHandlerCount(), 0u);
}

} // namespace

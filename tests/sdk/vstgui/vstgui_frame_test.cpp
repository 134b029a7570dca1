// Tests of CFrame: event dispatch with capture, enter and exit, focus and keys, zoom, sizes, invalidation,
// close.
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "vstgui/lib/platform/platform_frame_registry.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

// Casting to int cuts any fraction, so 20.25 and 20.75 both print as 20; the journal can't tell
// positions apart within one unit.
std::string fmt(const CPoint& p)
{
    std::ostringstream s;
    s << "(" << int(p.x) << "," << int(p.y) << ")";
    return s.str();
}

/** A view that logs its events (with their positions) into a shared journal. */
class Probe : public CView
{
public:
    // The probe borrows both pointers, so the log and the counter must outlive it. The counter may
    // be null, in which case the view's destruction goes unrecorded.
    Probe(const CRect& size, std::string name, std::vector<std::string>* log, int* deaths = nullptr)
        : CView(size), name(std::move(name)), log(log), deaths(deaths)
    {
    }
    ~Probe() noexcept override
    {
        if (deaths)
            ++*deaths;
    }

    void onMouseDownEvent(MouseDownEvent& e) override
    {
        note("down", e.mousePosition);
        // isLeft() holds only when the left button is the sole one down, so a right press is
        // logged but refused. Clearing consumeDown makes the probe refuse the left button too.
        e.consumed = consumeDown && e.buttonState.isLeft();
    }
    void onMouseMoveEvent(MouseMoveEvent& e) override
    {
        note("move", e.mousePosition);
        e.consumed = true;
    }
    void onMouseUpEvent(MouseUpEvent& e) override
    {
        note("up", e.mousePosition);
        e.consumed = true;
    }
    void onMouseCancelEvent(MouseCancelEvent& e) override
    {
        // A cancel is logged by name alone, without a position.
        log->push_back(name + " cancel");
        e.consumed = true;
    }
    // Enter and exit are only logged; their consumed flag stays as it came in.
    void onMouseEnterEvent(MouseEnterEvent& e) override { note("enter", e.mousePosition); }
    void onMouseExitEvent(MouseExitEvent& e) override { note("exit", e.mousePosition); }
    void onMouseWheelEvent(MouseWheelEvent& e) override
    {
        note("wheel", e.mousePosition);
        e.consumed = consumeWheel;
    }
    void onKeyboardEvent(KeyboardEvent& e) override
    {
        // Keys are journaled by the number of their enumerator, so expectations have to build the
        // same text from the VirtualKey value.
        log->push_back(name + " key " + std::to_string(static_cast<int>(e.virt)));
        e.consumed = consumeKeys;
    }
    void takeFocus() override
    {
        // The entry is written before the frame is told, so a direct call logs twice: once here,
        // and once when setFocusView() calls takeFocus() back. The nested setFocusView() then
        // finds this view already focused and goes no further.
        log->push_back(name + " takeFocus");
        if (auto* frame = getFrame())
            frame->setFocusView(this); // as the toolkit's controls do
    }
    void looseFocus() override { log->push_back(name + " looseFocus"); }

    bool consumeDown{true};
    bool consumeWheel{true};
    bool consumeKeys{true};

private:
    void note(const char* what, const CPoint& p)
    {
        std::ostringstream s;
        s << name << " " << what << " " << fmt(p);
        log->push_back(s.str());
    }
    std::string name;
    std::vector<std::string>* log;
    int* deaths;
};

// In frame coordinates a covers (10,10)-(60,60) and b covers (110,10)-(150,50), since its
// container starts at x 100. So (20,20) hits a, (120,20) hits b and (5,5) hits neither. Expected
// positions throughout the tests follow from these numbers.
class VstguiFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 200, 100), nullptr);
        // A fatal failure here skips the test body but not TearDown(), which then closes the frame
        // that was already created.
        ASSERT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));
        // The frame and the group take over the views added to them. The fixture's raw pointers
        // own nothing and dangle once their view is removed or the frame is closed.
        a = new Probe(CRect(10, 10, 60, 60), "a", &log, &deaths);
        group = new CViewContainer(CRect(100, 0, 200, 100));
        b = new Probe(CRect(10, 10, 50, 50), "b", &log, &deaths);
        frame->addView(a);
        frame->addView(group);
        group->addView(b);
    }
    void TearDown() override
    {
        // Tests that close the frame themselves set the pointer to null, which keeps it from being
        // closed a second time here.
        if (frame)
            frame->close();
    }

    // Builds the concrete event class for the type and feeds it in where the platform would, so
    // positions are in window pixels, before zoom is taken out. The event's consumed flag is kept
    // in lastConsumed for the test to read.
    void mouse(EventType type, CPoint pixels, MouseButton button = MouseButton::Left)
    {
        switch (type)
        {
        case EventType::MouseDown:
        {
            MouseDownEvent e(pixels, button);
            frame->platformOnEvent(e);
            lastConsumed = e.consumed;
            break;
        }
        case EventType::MouseMove:
        {
            MouseMoveEvent e(pixels, button);
            frame->platformOnEvent(e);
            lastConsumed = e.consumed;
            break;
        }
        case EventType::MouseUp:
        {
            MouseUpEvent e(pixels, button);
            frame->platformOnEvent(e);
            lastConsumed = e.consumed;
            break;
        }
        // Other types send nothing and leave lastConsumed at its earlier value.
        default:
            break;
        }
    }
    // Sends the press only, with no matching KeyUp, so one call gives at most one journal entry
    // per view asked.
    void key(VirtualKey virt)
    {
        KeyboardEvent e(EventType::KeyDown);
        e.virt = virt;
        frame->platformOnEvent(e);
        lastConsumed = e.consumed;
    }
    OffscreenPlatformFrame* offscreen()
    {
        // The cast holds because SetUp() opens the frame with the offscreen platform.
        return static_cast<OffscreenPlatformFrame*>(frame->getPlatformFrame());
    }

    CFrame* frame{nullptr};
    Probe* a{nullptr};
    Probe* b{nullptr};
    CViewContainer* group{nullptr};
    std::vector<std::string> log;
    int deaths{0};
    bool lastConsumed{false};
};

TEST_F(VstguiFrameTest, PressGoesToTheDeepestViewInItsParentsCoordinates)
{
    // The frame's x of 120 less the group's left edge of 100 gives 20. Measured from b's own
    // corner the point would read (10,10). The press also updates the hover, so the enter comes
    // first.
    mouse(EventType::MouseDown, {120, 20});
    EXPECT_TRUE(lastConsumed);
    // b lies at (10,10) inside the group at (100,0): the position is in the group's coordinates.
    EXPECT_EQ(log, (std::vector<std::string>{"b enter (20,20)", "b down (20,20)"}));
}

TEST_F(VstguiFrameTest, ThePressedViewKeepsMovesAndTheReleaseOutsideItself)
{
    mouse(EventType::MouseDown, {20, 20});
    log.clear();
    // Both points lie outside a, over the group but below b, which ends at y 50. They reach a only
    // because it took the press.
    mouse(EventType::MouseMove, {150, 90});
    mouse(EventType::MouseUp, {190, 95});
    // The exit is held back until the button is up: a hears the release first and then leaves,
    // with the same position.
    EXPECT_EQ(log, (std::vector<std::string>{"a move (150,90)", "a up (190,95)", "a exit (190,95)"}));
    log.clear();
    mouse(EventType::MouseMove, {120, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"b enter (20,20)", "b move (20,20)"}));
}

TEST_F(VstguiFrameTest, EnterAndExitFollowThePointerBetweenViews)
{
    mouse(EventType::MouseMove, {20, 20});
    mouse(EventType::MouseMove, {120, 20});
    // Leaving b at frame (5,5) is reported in its container's coordinates, 5 - 100 = -95, so an
    // exit position can be negative. The old view's exit comes before the new one's enter.
    mouse(EventType::MouseMove, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"a enter (20,20)", "a move (20,20)", "a exit (120,20)",
                                             "b enter (20,20)", "b move (20,20)", "b exit (-95,5)"}));
}

TEST_F(VstguiFrameTest, MouseDisabledViewsAreSkippedAndAnUnconsumedPressCapturesNothing)
{
    // The cover spans the whole frame, so it would show up in the journal if disabling its mouse
    // input had no effect.
    auto* cover = new Probe(CRect(0, 0, 200, 100), "cover", &log);
    cover->setMouseEnabled(false);
    frame->addView(cover);
    // With the press refused, a holds no capture, and the next move over b goes to b after the
    // usual exit and enter.
    a->consumeDown = false;
    mouse(EventType::MouseDown, {20, 20});
    EXPECT_FALSE(lastConsumed);
    mouse(EventType::MouseMove, {120, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"a enter (20,20)", "a down (20,20)", "a exit (120,20)",
                                             "b enter (20,20)", "b move (20,20)"}));
}

TEST_F(VstguiFrameTest, RightButtonPressIsNotTakenByAViewThatWantsTheLeft)
{
    // The probe is still asked, but it consumes only a lone left button, so the frame records no
    // pressed view.
    mouse(EventType::MouseDown, {20, 20}, MouseButton::Right);
    EXPECT_FALSE(lastConsumed);
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
}

TEST_F(VstguiFrameTest, CancelEndsTheCaptureAtThePressedView)
{
    mouse(EventType::MouseDown, {120, 20});
    log.clear();
    MouseCancelEvent cancel;
    frame->platformOnEvent(cancel);
    EXPECT_EQ(log, (std::vector<std::string>{"b cancel"}));
    log.clear();
    // With the capture gone, the release is delivered by position and b happens to lie there. No
    // second enter is logged, so the cancel left the hover in place.
    mouse(EventType::MouseUp, {120, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"b up (20,20)"}));
}

TEST_F(VstguiFrameTest, ASecondButtonDuringADragGoesToThePressedViewAndKeepsTheCapture)
{
    mouse(EventType::MouseDown, {20, 20});
    log.clear();
    // The point is outside a, and a refuses right presses, yet the event goes there and the
    // refusal doesn't end the running capture.
    mouse(EventType::MouseDown, {150, 90}, MouseButton::Right);
    mouse(EventType::MouseUp, {150, 90}, MouseButton::Right);
    EXPECT_EQ(frame->getMouseDownView(), a);
    mouse(EventType::MouseMove, {190, 95});
    // Only the release of the last held button frees the view, so the exit follows this release
    // and not the right button's.
    mouse(EventType::MouseUp, {190, 95});
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a down (150,90)", "a up (150,90)", "a move (190,95)",
                                             "a up (190,95)", "a exit (190,95)"}));
}

TEST_F(VstguiFrameTest, ClosingTheFrameCancelsTheDragAtThePressedView)
{
    mouse(EventType::MouseDown, {120, 20});
    log.clear();
    frame->close();
    frame = nullptr;
    // b is destroyed by now, but the journal belongs to the fixture and can still be read. The
    // cancel has to come first and just once, while the view is still alive to act on it.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "b cancel");
    EXPECT_EQ(std::count(log.begin(), log.end(), "b cancel"), 1);
}

TEST_F(VstguiFrameTest, PositionsAreInBaseUnitsUnderZoom)
{
    frame->setZoom(2.0);
    // At zoom 2 the pixels (240,40) become (120,20) in base units, and taking off the group's 100
    // leaves (20,20).
    mouse(EventType::MouseDown, {240, 40});
    EXPECT_EQ(log, (std::vector<std::string>{"b enter (20,20)", "b down (20,20)"}));
    log.clear();
    MouseWheelEvent wheel;
    // Pixels (40,40) are (20,20) in base units, over a. b still holds the press at this point, yet
    // the wheel goes to the view under the pointer and logs no enter or exit.
    wheel.mousePosition = {40, 40};
    wheel.deltaY = 1;
    frame->platformOnEvent(wheel);
    EXPECT_TRUE(wheel.consumed);
    EXPECT_EQ(wheel.mousePosition, CPoint(40, 40)); // the platform's event is left as it was
    EXPECT_EQ(log, (std::vector<std::string>{"a wheel (20,20)"}));
}

TEST_F(VstguiFrameTest, KeysGoToTheFocusViewThenItsContainers)
{
    // Without a focus view the key finds no taker and comes back unconsumed.
    key(VirtualKey::Up);
    EXPECT_FALSE(lastConsumed);
    EXPECT_TRUE(log.empty());
    b->takeFocus();
    EXPECT_EQ(frame->getFocusView(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"b takeFocus", "b takeFocus"}));
    log.clear();
    key(VirtualKey::Up);
    EXPECT_TRUE(lastConsumed);
    // When b refuses, the key is offered to its containers. They don't take it either, so it ends
    // unconsumed, with b's entry the only one logged.
    b->consumeKeys = false;
    key(VirtualKey::Left);
    EXPECT_FALSE(lastConsumed);
    EXPECT_EQ(log, (std::vector<std::string>{"b key " + std::to_string(int(VirtualKey::Up)),
                                             "b key " + std::to_string(int(VirtualKey::Left))}));
}

TEST_F(VstguiFrameTest, AnEventWhoseClassDoesNotMatchItsTypeIsIgnored)
{
    // A focus view is set so that a wrongly accepted key event would leave a trace in the journal.
    frame->setFocusView(a);
    log.clear();
    // This is a bare Event that only claims to be a press. Treating it as a MouseDownEvent on the
    // strength of its type would read members the object doesn't have.
    Event down(EventType::MouseDown);
    frame->platformOnEvent(down);
    MouseMoveEvent notAKey({20, 20});
    // The reverse case: a complete mouse event relabelled as a key press must not reach a as a
    // KeyboardEvent.
    notAKey.type = EventType::KeyDown;
    frame->platformOnEvent(notAKey);
    EXPECT_FALSE(down.consumed);
    EXPECT_TRUE(log.empty());
}

TEST_F(VstguiFrameTest, ChangingTheFocusTellsBothViews)
{
    frame->setFocusView(a);
    log.clear();
    // The old view is told before the new one. b's takeFocus() calls setFocusView(b) again, and
    // the single entry shows that this repeat does nothing.
    frame->setFocusView(b);
    EXPECT_EQ(log, (std::vector<std::string>{"a looseFocus", "b takeFocus"}));
    auto stranger = makeOwned<CView>(CRect(0, 0, 1, 1));
    // A view outside the frame is refused and the present focus stays, without falling back to
    // none.
    frame->setFocusView(stranger); // not in this frame
    EXPECT_EQ(frame->getFocusView(), b);
}

TEST_F(VstguiFrameTest, RemovingAViewDropsFocusHoverAndCapture)
{
    // b is made focus view, hovered view and pressed view at once, and then its container is
    // removed. The frame has to look for its remembered views below the removed one, not just
    // compare pointers with it.
    frame->setFocusView(b);
    mouse(EventType::MouseDown, {120, 20});
    frame->removeView(group);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_TRUE(frame->getMouseViews().empty());
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
    // b was destroyed along with the group, so neither pointer may be used from here on. The next
    // move enters a without trying to send b an exit.
    EXPECT_EQ(deaths, 1);
    log.clear();
    mouse(EventType::MouseMove, {30, 30});
    EXPECT_EQ(log, (std::vector<std::string>{"a enter (30,30)", "a move (30,30)"}));
}

/** Removes itself from its container when pressed, as a pop-up does when it is dismissed. */
class SelfRemover : public CView
{
public:
    SelfRemover(const CRect& size, int* deaths) : CView(size), deaths(deaths) {}
    // Counts without a null check, so the pointer passed in must be valid.
    ~SelfRemover() noexcept override { ++*deaths; }
    void onMouseDownEvent(MouseDownEvent& e) override
    {
        // The press is consumed before the removal, which would normally make this view the
        // pressed one. The removal may give up the container's reference, so nothing here touches
        // the object afterwards.
        e.consumed = true;
        getParentView()->asViewContainer()->removeView(this);
    }

private:
    int* deaths;
};

TEST_F(VstguiFrameTest, AViewMayRemoveItselfWhileHandlingAnEvent)
{
    int removerDeaths = 0;
    // The strip covers y 80 to 100, below a, which ends at 60, so the press at (20,90) hits the
    // remover.
    frame->addView(new SelfRemover(CRect(0, 80, 200, 100), &removerDeaths));
    mouse(EventType::MouseDown, {20, 90});
    EXPECT_EQ(removerDeaths, 1);
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
    // The release has no pressed view left to go to. The move after it shows that dispatch still
    // works; an enter is logged first, hence the check of the last entry only.
    mouse(EventType::MouseUp, {20, 90});
    mouse(EventType::MouseMove, {20, 20});
    EXPECT_EQ(log.back(), "a move (20,20)");
}

TEST_F(VstguiFrameTest, CloseReleasesEveryViewAndTheFrame)
{
    frame->close();
    frame = nullptr;
    // The two are a, a direct child, and b, which is reached only through the group.
    EXPECT_EQ(deaths, 2);
}

TEST_F(VstguiFrameTest, ViewsKnowTheirFrameAndConvertCoordinates)
{
    EXPECT_EQ(b->getFrame(), frame);
    EXPECT_EQ(b->getParentView(), group);
    CPoint p(15, 15);
    // The group's origin (100,0) is added on the way to the frame and taken off on the way back.
    group->localToFrame(p);
    EXPECT_EQ(p, CPoint(115, 15));
    group->frameToLocal(p);
    EXPECT_EQ(p, CPoint(15, 15));
    // The pair is built before it joins the frame, so attaching and detaching the container must
    // also update the view inside it.
    auto* loose = new CView(CRect(0, 0, 5, 5));
    auto* looseGroup = new CViewContainer(CRect(0, 0, 10, 10));
    looseGroup->addView(loose);
    EXPECT_EQ(loose->getFrame(), nullptr);
    frame->addView(looseGroup);
    EXPECT_EQ(loose->getFrame(), frame);
    // Passing false leaves the container's reference with the caller, so it survives the removal
    // and has to be given up with forget() below.
    frame->removeView(looseGroup, false);
    EXPECT_EQ(loose->getFrame(), nullptr);
    looseGroup->forget();
}

TEST_F(VstguiFrameTest, ZoomAndSizeKeepTheBaseLayout)
{
    EXPECT_TRUE(frame->setZoom(1.5));
    // The view size is in pixels, 200 x 1.5 by 100 x 1.5, while the base size ignores the zoom.
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 300, 150));
    EXPECT_EQ(frame->getBaseSize(), CRect(0, 0, 200, 100));
    // Resizing changes the window's pixels but neither the zoom nor the children's rectangles.
    EXPECT_TRUE(frame->setSize(400, 200));
    EXPECT_EQ(frame->getZoom(), 1.5);
    EXPECT_EQ(b->getViewSize(), CRect(10, 10, 50, 50));
    CRect platformSize;
    offscreen()->getSize(platformSize);
    EXPECT_EQ(platformSize, CRect(0, 0, 400, 200));
    // Zero and negative factors are refused and the last good zoom stays.
    EXPECT_FALSE(frame->setZoom(0));
    EXPECT_FALSE(frame->setZoom(-1));
    EXPECT_EQ(frame->getZoom(), 1.5);
}

TEST_F(VstguiFrameTest, InvalidAreasReachThePlatformInPixels)
{
    // Flushes what opening the frame and adding the views left pending, so that later checks see
    // only new areas.
    frame->updateNow();
    EXPECT_TRUE(offscreen()->getInvalidRect().isEmpty());
    frame->setZoom(2.0);
    frame->updateNow();
    b->invalid();
    // b at (110,10)-(150,50) in the frame, doubled by the zoom, gives (220,20)-(300,100).
    EXPECT_EQ(offscreen()->getInvalidRects(), (std::vector<CRect>{CRect(220, 20, 300, 100)}));
    frame->updateNow();
    // Hiding asks for one repaint of the area the view leaves. The explicit call after it adds
    // none, so a single rectangle is pending.
    b->setVisible(false);
    b->invalid(); // hidden views ask for nothing more
    EXPECT_EQ(offscreen()->getInvalidRects().size(), 1u);
}

TEST(VstguiFrame, OpenFailsWithoutAPlatformAndAsksTheEditorBeforeResizing)
{
    // An empty factory makes this platform unavailable, so open() has nothing to create its window
    // with. The registry is shared by the whole process, so the earlier factory is put back at the
    // end; the checks between are non-fatal, so that line is reached.
    auto previous = setPlatformFrameFactory(PlatformType::kX11EmbedWindowID, {});
    struct RefusingEditor : VSTGUIEditorInterface
    {
        bool beforeSizeChange(const CRect&, const CRect&) override { return false; }
    } editor;
    auto* frame = new CFrame(CRect(0, 0, 50, 50), &editor);
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kX11EmbedWindowID));
    EXPECT_FALSE(frame->isOpen());
    EXPECT_EQ(frame->getEditor(), &editor);
    // The editor's refusal leaves the old size in force.
    EXPECT_FALSE(frame->setSize(80, 80));
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 50, 50));
    // A failed open() doesn't spoil the frame: it can still be opened on another platform. A
    // second open() while it is open is refused.
    EXPECT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kOffscreen));
    frame->close();
    setPlatformFrameFactory(PlatformType::kX11EmbedWindowID, previous);
}

TEST(VstguiFrame, StyleSettingsAreKept)
{
    auto* frame = new CFrame(CRect(0, 0, 50, 50), nullptr);
    EXPECT_TRUE(frame->focusDrawingEnabled());
    frame->setBackgroundColor(CColor(30, 32, 36));
    frame->setFocusDrawingEnabled(false);
    frame->enableTooltips(false);
    EXPECT_EQ(frame->getBackgroundColor(), CColor(30, 32, 36));
    EXPECT_FALSE(frame->focusDrawingEnabled());
    EXPECT_FALSE(frame->tooltipsEnabled());
    // The delay is never set here and can still be read with tooltips switched off.
    EXPECT_EQ(frame->getTooltipDelay(), 1000u);
    // The frame was never opened; close() is still how it is given up.
    frame->close();
}

} // namespace

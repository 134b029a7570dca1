// CC Lissor's editor through IPlugView: sizes from both scales, platform types, deferred resizes, attach
// cycles.
#include "editor_rig.h"

#include "framework/gui/hamburger_button.h"
#include "hosting/memory_stream.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "product/cc_lissor_params.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/testing/manual_timers.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace qeb::cc_lissor::test
{
namespace
{

using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::kResultTrue;
using Size = kiv::editor_host::PlugFrame::Resize;
using kiv::windowhost::platformType;

// Asks the view for the interface through which a host gives its scale factor. The result is null
// when the view does not offer it, and it holds a reference for as long as it lives.
Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaleSupport(Steinberg::IPlugView* view)
{
    return Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport>(view);
}

struct StoredScaleCase
{
    double stored;
    Size size;
};

class EditorStoredScale : public EditorRig, public testing::WithParamInterface<StoredScaleCase>
{
};

// The scale is stored before the view is made, so the view has its final size from the start and
// attaching has nothing to announce. The zoom is compared with what the controller kept, which can
// differ from the number handed in.
TEST_P(EditorStoredScale, GivesTheNewViewItsSize)
{
    controller->setUiScale(GetParam().stored);
    ASSERT_NE(create(), nullptr);
    EXPECT_EQ(kiv::editor_host::sizeOf(view), GetParam().size);
    ASSERT_TRUE(attach());
    EXPECT_EQ(kiv::editor_host::sizeOf(view), GetParam().size);
    EXPECT_TRUE(plugFrame.resizes.empty()) << "the scale was known when the view was made";
    EXPECT_EQ(frame()->getViewSize().getWidth(), GetParam().size.width);
    EXPECT_EQ(frame()->getViewSize().getHeight(), GetParam().size.height);
    EXPECT_EQ(frame()->getZoom(), controller->uiScale());
}

// The last three cases are not among the scales on offer and fall back to one that is: 1.25 opens
// at the size of 1.0, 1.75 at that of 1.5, and 7.0 at that of the largest, 2.0.
INSTANTIATE_TEST_SUITE_P(Cases, EditorStoredScale,
                         testing::Values(StoredScaleCase{1.0, {540, 194}}, StoredScaleCase{1.5, {810, 291}},
                                         StoredScaleCase{2.0, {1080, 388}}, StoredScaleCase{1.25, {540, 194}},
                                         StoredScaleCase{1.75, {810, 291}},
                                         StoredScaleCase{7.0, {1080, 388}}));

struct BothScalesCase
{
    float host;
    double user;
    Size size;
};

class EditorBothScales : public EditorRig, public testing::WithParamInterface<BothScalesCase>
{
};

// The view's size and zoom follow within the host's call, while the request to the host's frame
// waits for a timer of one millisecond. That way the host is not called back while it is still
// inside setContentScaleFactor.
TEST_P(EditorBothScales, MultiplyIntoThePixelSizeAndTheFramesZoom)
{
    controller->setUiScale(GetParam().user);
    ASSERT_NE(create(), nullptr);
    ASSERT_TRUE(attach());
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(GetParam().host), kResultOk);
    EXPECT_EQ(kiv::editor_host::sizeOf(view), GetParam().size);
    // Also the divisor for the tolerance below: rounding moves an edge by up to half a pixel, or
    // 0.5 / effective base units. At 1.875 the width 1012.5 becomes 1013, which is 540.2667 units
    // and right at that limit, so the added 1e-9 takes up the floating-point error.
    const double effective = static_cast<double>(GetParam().host) * GetParam().user;
    EXPECT_EQ(frame()->getZoom(), effective);
    EXPECT_EQ(frame()->getViewSize().getWidth(), GetParam().size.width);
    EXPECT_EQ(frame()->getViewSize().getHeight(), GetParam().size.height);
    // The layout stays in base units; only the rounding of the pixel size shows.
    EXPECT_NEAR(frame()->getBaseSize().getWidth(), 540.0, 0.5 / effective + 1e-9);
    EXPECT_NEAR(frame()->getBaseSize().getHeight(), 194.0, 0.5 / effective + 1e-9);
    EXPECT_TRUE(plugFrame.resizes.empty()) << "not from inside the host's own call";
    VSTGUI::Test::advanceTimers(1);
    EXPECT_EQ(plugFrame.resizes, (std::vector<Size>{GetParam().size}));
}

// Halves round up: 194 * 1.25 = 242.5 gives 243, and 540 * 1.875 = 1012.5 gives 1013.
INSTANTIATE_TEST_SUITE_P(Cases, EditorBothScales,
                         testing::Values(BothScalesCase{1.25f, 1.0, {675, 243}},
                                         BothScalesCase{1.25f, 1.5, {1013, 364}},
                                         BothScalesCase{2.0f, 2.0, {2160, 776}}));

// The scale the system asks of the window (a monitor's DPI, which the window reports when it changes) serves
// until the host gives its content scale factor, before or after the change; the host's factor always wins.
struct SystemScaleCase
{
    const char* name;
    float hostBefore; // 0: none
    double system;
    float hostAfter; // 0: none
    Size size;
    // The requests after the system's change, in order; one made for hostBefore is cleared away
    // first.
    std::vector<Size> resizes;
};

void PrintTo(const SystemScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorSystemScale : public EditorRig, public testing::WithParamInterface<SystemScaleCase>
{
};

// Plays up to three steps: a host factor before attaching, the system's change, and a host factor
// after it. Whichever moment the host chooses, its factor replaces the system's scale from then
// on.
TEST_P(EditorSystemScale, ServesUntilTheHostGivesItsFactor)
{
    const auto& c = GetParam();
    ASSERT_NE(create(), nullptr);
    if (c.hostBefore > 0.0f)
    {
        ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(c.hostBefore), kResultOk);
    }
    ASSERT_TRUE(attach());
    // Lets the request for a factor given before attaching go out, so that clearing the list
    // leaves nothing of it to arrive later.
    VSTGUI::Test::advanceTimers(1);
    plugFrame.resizes.clear();
    // As the window reports a change of its monitor's DPI.
    frame()->platformScaleFactorChanged(c.system);
    // No time passes between the system's change and this factor. That HostAfterAtOne still
    // expects both sizes shows that the system's change is announced at once, while the host's
    // factor is announced by the timer.
    if (c.hostAfter > 0.0f)
    {
        ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(c.hostAfter), kResultOk);
    }
    VSTGUI::Test::advanceTimers(1);
    EXPECT_EQ(kiv::editor_host::sizeOf(view), c.size);
    EXPECT_EQ(frame()->getViewSize().getWidth(), c.size.width);
    EXPECT_EQ(plugFrame.resizes, c.resizes);
    // Later changes of the system's scale are the host's to follow once it has spoken.
    if (c.hostBefore > 0.0f || c.hostAfter > 0.0f)
    {
        // A scale that none of the cases with a host factor ends at, so following it would show in
        // the size.
        frame()->platformScaleFactorChanged(1.5);
        EXPECT_EQ(kiv::editor_host::sizeOf(view), c.size);
    }
}

// HostBeforeAtOne is the subtle case: a factor of 1.0 equals the initial scale and changes no
// size, yet it counts as the host's word, and the system's 2.0 is ignored after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorSystemScale,
    testing::Values(SystemScaleCase{"SystemAlone", 0.0f, 2.0, 0.0f, {1080, 388}, {{1080, 388}}},
                    SystemScaleCase{"SystemAloneAtOneAndAHalf", 0.0f, 1.5, 0.0f, {810, 291}, {{810, 291}}},
                    SystemScaleCase{"HostBeforeAtOne", 1.0f, 2.0, 0.0f, {540, 194}, {}},
                    SystemScaleCase{"HostBeforeAtOneAndAQuarter", 1.25f, 2.0, 0.0f, {675, 243}, {}},
                    SystemScaleCase{
                        "HostAfterAtOne", 0.0f, 2.0, 1.0f, {540, 194}, {{1080, 388}, {540, 194}}}),
    [](const testing::TestParamInfo<SystemScaleCase>& info) { return std::string(info.param.name); });

// Both ends are excluded: zero, of either sign, and 1000000 are refused like the values beyond
// them. NaN compares false with any number, so a check that looks for values out of range would
// let it through; the check has to ask whether the factor lies inside.
TEST_F(EditorRig, RefusesScaleFactorsOutsideTheOpenRange)
{
    ASSERT_NE(create(), nullptr);
    ASSERT_TRUE(attach());
    const float refused[] = {0.0f,       -0.0f, -1.0f,         -1.25f,
                             1000000.0f, 2e6f,  std::nanf(""), std::numeric_limits<float>::infinity()};
    for (float factor : refused)
    {
        EXPECT_EQ(scaleSupport(view)->setContentScaleFactor(factor), kResultFalse) << factor;
        EXPECT_EQ(kiv::editor_host::sizeOf(view), (Size{540, 194})) << factor;
        EXPECT_FALSE(editor().isResizePending()) << factor;
    }
    // Gives a request that isResizePending did not report the time to show itself.
    VSTGUI::Test::advanceTimers(50);
    EXPECT_TRUE(plugFrame.resizes.empty());
    EXPECT_EQ(editor().getHostScale(), 1.0);
}

// A repeated factor is accepted with kResultOk, as the host did nothing wrong, but it must not
// cost the host another resize.
TEST_F(EditorRig, TheSameFactorTwiceSchedulesNothingTheSecondTime)
{
    ASSERT_NE(create(), nullptr);
    ASSERT_TRUE(attach());
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(1.25f), kResultOk);
    VSTGUI::Test::advanceTimers(1);
    ASSERT_EQ(plugFrame.resizes.size(), 1u);
    EXPECT_EQ(scaleSupport(view)->setContentScaleFactor(1.25f), kResultOk);
    EXPECT_FALSE(editor().isResizePending());
    VSTGUI::Test::advanceTimers(50);
    EXPECT_EQ(plugFrame.resizes.size(), 1u);
    // The host's first factor equal to the initial 1.0 changes nothing either.
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(1.0f), kResultOk);
    // Lets the request for the step from 1.25 down to 1.0 go out, so that one pending after the
    // next call could come from the repeat alone.
    VSTGUI::Test::advanceTimers(1);
    EXPECT_EQ(scaleSupport(view)->setContentScaleFactor(1.0f), kResultOk);
    EXPECT_FALSE(editor().isResizePending());
}

// A factor that arrives while a request is waiting does not add a second one. The host is asked
// once, for the size that holds when the timer fires, and does not hear of 675 by 243.
TEST_F(EditorRig, TwoFactorsWithinAMillisecondGiveOneResizeWithTheSecondSize)
{
    ASSERT_NE(create(), nullptr);
    ASSERT_TRUE(attach());
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(1.25f), kResultOk);
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(2.0f), kResultOk);
    EXPECT_TRUE(plugFrame.resizes.empty());
    VSTGUI::Test::advanceTimers(1);
    EXPECT_EQ(plugFrame.resizes, (std::vector<Size>{{1080, 388}}));
    EXPECT_FALSE(editor().isResizePending());
    VSTGUI::Test::advanceTimers(100);
    EXPECT_EQ(plugFrame.resizes.size(), 1u) << "the request fires once";
}

// A closed view takes the new size at once, and the host can read it with getSize before it opens
// the window. The timer still runs, but it comes due with no frame open and its request lapses.
TEST_F(EditorRig, AFactorWhileDetachedResizesAtOnceAndTellsTheHostNothing)
{
    ASSERT_NE(create(), nullptr);
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(2.0f), kResultOk);
    EXPECT_EQ(kiv::editor_host::sizeOf(view), (Size{1080, 388}));
    VSTGUI::Test::advanceTimers(10);
    EXPECT_TRUE(plugFrame.resizes.empty()) << "no frame when the request came due";
    ASSERT_TRUE(attach());
    EXPECT_EQ(frame()->getZoom(), 2.0);
    EXPECT_EQ(frame()->getViewSize().getWidth(), 1080);
}

// Here the view is attached before the millisecond is over, so the waiting request outlives the
// attaching and finds an open frame when it fires.
TEST_F(EditorRig, AFactorJustBeforeAttachingReachesTheHostOnce)
{
    ASSERT_NE(create(), nullptr);
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(1.25f), kResultOk);
    ASSERT_TRUE(attach());
    EXPECT_TRUE(plugFrame.resizes.empty());
    VSTGUI::Test::advanceTimers(1);
    EXPECT_EQ(plugFrame.resizes, (std::vector<Size>{{675, 243}}));
    VSTGUI::Test::advanceTimers(50);
    EXPECT_EQ(plugFrame.resizes.size(), 1u);
}

// The new size is still computed for getSize, but with no IPlugFrame there is nobody to ask for a
// resize, so no timer is started.
TEST_F(EditorRig, WithoutAnIPlugFrameSizesChangeAndNothingIsScheduled)
{
    ASSERT_NE(create(false), nullptr);
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(1.5f), kResultOk);
    EXPECT_EQ(kiv::editor_host::sizeOf(view), (Size{810, 291}));
    EXPECT_FALSE(editor().isResizePending());
    // The X11 window opens on the host's run loop, which only the host's IPlugFrame offers; a Win32 window
    // needs nothing of the host.
    const bool needsLoop = kiv::windowhost::loopTakesRegistrations();
    EXPECT_EQ(view->attached(&parent, platformType()), needsLoop ? kResultFalse : kResultOk)
        << "no host run loop to open the window on";
    // Where the host's loop is needed, the refused attach must leave no frame behind.
    EXPECT_EQ(frame() == nullptr, needsLoop);
    EXPECT_FALSE(editor().isResizePending()) << "no host to tell";
}

// "X11EmbedWindowID" on Linux, "HWND" on Windows, byte for byte; the other system's type is refused.
TEST_F(EditorRig, AcceptsOnlyTheSystemsWindowType)
{
    ASSERT_NE(create(), nullptr);
    EXPECT_EQ(view->isPlatformTypeSupported(platformType()), kResultTrue);
    // The list holds the types of both systems with near misses of each, and the loop skips the
    // one that is right here. The same test thus checks on either system that the other's type is
    // refused.
    for (const char* type : {"HWND", "X11EmbedWindowID", "hwnd", "Hwnd", "HWND ", "x11embedwindowid",
                             "X11EmbedWindowID2", "NSView", "HIView", ""})
    {
        if (std::strcmp(type, platformType()) == 0)
            continue;
        EXPECT_EQ(view->isPlatformTypeSupported(type), kResultFalse) << type;
        EXPECT_EQ(view->attached(&parent, type), kResultFalse) << type;
        EXPECT_EQ(frame(), nullptr) << type;
    }
    // Null stands outside the loop, where strcmp would have to read it.
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
    EXPECT_EQ(view->attached(&parent, nullptr), kResultFalse);
    EXPECT_EQ(frame(), nullptr);
}

// Only where the window runs on the host's loop (X11) does a host frame without one keep the editor closed.
TEST_F(EditorRig, AHostRunLoopIsNeededToOpen)
{
    // Made without the run loop's extension, unlike the rig's own plugFrame.
    kiv::editor_host::PlugFrame noLoop;
    ASSERT_NE(create(false), nullptr);
    view->setFrame(&noLoop);
    const bool needsLoop = kiv::windowhost::loopTakesRegistrations();
    EXPECT_EQ(view->attached(&parent, platformType()), needsLoop ? kResultFalse : kResultOk);
    EXPECT_EQ(frame() == nullptr, needsLoop);
    EXPECT_EQ(editor().getControls().empty(), needsLoop);
    EXPECT_EQ(editor().getMenuButton() == nullptr, needsLoop);
    // noLoop is local and is destroyed before TearDown runs, so the view has to be closed and let
    // go of it here.
    view->removed();
    view->setFrame(nullptr);
}

// Runs through a whole cycle of opening and closing. Timers are counted against the number at the
// start; an open editor adds one, the sync poll, and closing it must give that one back.
TEST_F(EditorRig, AttachRemoveAttachRebuildsAndASecondAttachFails)
{
    const std::size_t timersBefore = VSTGUI::Test::manualTimerCount();
    ASSERT_NE(create(), nullptr);
    ASSERT_TRUE(attach());
    VSTGUI::CFrame* first = frame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(editor().getControls().size(), 4u);
    EXPECT_TRUE(editor().isSyncRunning());
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), timersBefore + 1);

    EXPECT_EQ(view->attached(&parent, platformType()), kResultFalse);
    EXPECT_EQ(frame(), first) << "the open frame stays";

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(editor().getControls().empty());
    EXPECT_EQ(editor().getMenuButton(), nullptr);
    EXPECT_FALSE(editor().isSyncRunning());
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), timersBefore);

    // Set while the view is closed. The controls are made anew on attaching and read the
    // controller then, so the value is there without a poll.
    controller->setParamNormalized(kRampId, 1.0);
    ASSERT_TRUE(attach());
    ASSERT_NE(frame(), nullptr);
    ASSERT_EQ(editor().getControls().size(), 4u);
    EXPECT_EQ(editor().getControls()[1]->getValue(), 1.0f) << "bound afresh from the controller";
    EXPECT_EQ(frame()->getNbViews(), 7u);
    EXPECT_EQ(view->removed(), kResultOk);
}

// With a resize waiting there is a timer besides the sync poll. Both have to go when the view is
// removed, or the request would fire for a frame that is closed.
TEST_F(EditorRig, RemovingLeavesNoTimerEvenWithAResizePending)
{
    const std::size_t timersBefore = VSTGUI::Test::manualTimerCount();
    ASSERT_NE(create(), nullptr);
    ASSERT_TRUE(attach());
    ASSERT_EQ(scaleSupport(view)->setContentScaleFactor(1.5f), kResultOk);
    EXPECT_TRUE(editor().isResizePending());
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_FALSE(editor().isResizePending());
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), timersBefore);
    VSTGUI::Test::advanceTimers(100);
    EXPECT_TRUE(plugFrame.resizes.empty());
}

// The view was made at 100 %, so its size is out of date when the scale changes before it opens.
// Attaching takes the new scale over and asks the host for 810 by 291 at once, with no timer
// advanced.
TEST_F(EditorRig, AScaleRestoredAfterCreationIsAnnouncedWhenAttached)
{
    ASSERT_NE(create(), nullptr);
    EXPECT_EQ(kiv::editor_host::sizeOf(view), (Size{540, 194}));
    controller->setUiScale(1.5);
    ASSERT_TRUE(attach());
    EXPECT_EQ(plugFrame.resizes, (std::vector<Size>{{810, 291}}));
    EXPECT_EQ(kiv::editor_host::sizeOf(view), (Size{810, 291}));
}

// onSize records the host's rectangle as the view's size, and getSize reports it back, but the
// content keeps its 540 by 194: the scales alone decide how large the frame is.
TEST_F(EditorRig, CannotBeResizedByTheHostAndOnSizeLeavesTheFrame)
{
    ASSERT_NE(create(), nullptr);
    ASSERT_TRUE(attach());
    EXPECT_EQ(view->canResize(), kResultFalse);
    Steinberg::ViewRect hostRect(0, 0, 300, 100);
    view->onSize(&hostRect);
    EXPECT_EQ(kiv::editor_host::sizeOf(view), (Size{300, 100}));
    EXPECT_EQ(frame()->getViewSize().getWidth(), 540);
    EXPECT_EQ(frame()->getViewSize().getHeight(), 194);
}

TEST_F(EditorRig, AnswersItsInterfaces)
{
    ASSERT_NE(create(), nullptr);
    EXPECT_TRUE(scaleSupport(view));
    EXPECT_TRUE(Steinberg::FUnknownPtr<Steinberg::IPlugView>(view));
    EXPECT_TRUE(Steinberg::FUnknownPtr<Steinberg::FUnknown>(view));
    // The edit controller is an object of its own, and the view must not pass for it.
    EXPECT_FALSE(Steinberg::FUnknownPtr<Steinberg::Vst::IEditController>(view));
}

// The name is compared exactly, case and length included, and null is answered like a wrong name.
TEST_F(EditorRig, TheViewFactoryAnswersOnlyEditor)
{
    for (const char* name : {"Editor", "EDITOR", "editor2", "editorial", "edit", ""})
        EXPECT_EQ(controller->createView(name), nullptr) << name;
    EXPECT_EQ(controller->createView(nullptr), nullptr);
    // Kept as a plain pointer so that release() reports the true count: createView hands over one
    // reference, and giving it back destroys the view.
    Steinberg::IPlugView* made = controller->createView("editor");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->release(), 0u) << "the host holds the only reference";
}

TEST_F(EditorRig, AViewReleasedWhileAttachedClosesItsFrame)
{
    const std::size_t timersBefore = VSTGUI::Test::manualTimerCount();
    ASSERT_NE(create(), nullptr);
    ASSERT_TRUE(attach());
    // Drops the last reference, so the view's destruction has to stop the sync timer. TearDown
    // then finds no view and skips removed().
    view = nullptr; // a host that never calls removed
    EXPECT_EQ(VSTGUI::Test::manualTimerCount(), timersBefore);
}

} // namespace
} // namespace qeb::cc_lissor::test

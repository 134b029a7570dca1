// CC Lissor's editor in a real window of a host (an X11 child window on the host's run loop, a Win32 child
// window with its own timers): opened through IPlugView::attached, driven by synthetic input, compared with
// its offscreen picture, and removed without a trace.
#include "editor_window_rig.h"
#include "product/cc_lissor_params.h"
#include "vstgui/lib/option_menu_popup.h"

#include <memory>

namespace qeb::cc_lissor::test
{
namespace
{

using namespace std::chrono_literals;
using kiv::host::HandlerCallKind;
using kiv::windowhost::platformType;
using kiv::windowhost::WindowId;
using VSTGUI::OffscreenImage;

using EditorWindow = EditorWindowRig;

TEST_F(EditorWindow, OpensAsAChildWindowOnTheHostsLoopAndLooksLikeItsOffscreenPicture)
{
    for (double scale : {1.0, 2.0})
    {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(open(scale));
        EXPECT_EQ(parent->children(), std::vector<WindowId>{window});
        int16_t x = -1, y = -1;
        uint16_t width = 0, height = 0;
        ASSERT_TRUE(parent->geometry(window, x, y, width, height));
        EXPECT_EQ(width, 540 * scale);
        EXPECT_EQ(height, 194 * scale);
        EXPECT_TRUE(parent->isMapped(window));
        // An X11 window registers its connection and its timers with the host's run loop; a Win32 window
        // keeps its messages and timers to itself.
        const bool onHostLoop = kiv::windowhost::loopTakesRegistrations();
        EXPECT_EQ(runLoop.eventHandlerCount(), onHostLoop ? 1u : 0u) << "the window's connection";
        EXPECT_GE(runLoop.timerCount(), onHostLoop ? 1u : 0u) << "the poll";
        EXPECT_GE(kiv::windowhost::frameTimerCount(*frame()), 1u) << "the poll";
        const uint64_t timerCalls = runLoop.timerCallCount();
        EXPECT_TRUE(runLoop.runUntil([&] { return runLoop.timerCallCount() > timerCalls; })) << "timers fire";
        EXPECT_TRUE(waitUntilDrawn()) << mismatches() << " pixels differ";
        view->removed();
        view->setFrame(nullptr);
        view = nullptr;
    }
}

TEST_F(EditorWindow, ThePollCarriesAutomationIntoTheWindow)
{
    ASSERT_TRUE(open());
    VSTGUI::CControl* slider = editor().getControls().at(3);
    controller->setParamNormalized(kInstantWindowId, 100.0 / 127.0);
    EXPECT_TRUE(runLoop.runUntil([&] { return slider->getValue() == static_cast<float>(100.0 / 127.0); }));
    EXPECT_TRUE(waitUntilDrawn()) << "the window shows the new value";
}

TEST_F(EditorWindow, ADragOnTheRampKnobReachesTheComponentHandler)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitUntilDrawn());
    dragRampKnobUp();
    ASSERT_TRUE(runLoop.runUntil([&] { return handler.count(HandlerCallKind::EndEdit) == 1; }));
    const auto& calls = handler.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().kind, HandlerCallKind::BeginEdit);
    EXPECT_EQ(calls.back().kind, HandlerCallKind::EndEdit);
    for (const auto& call : calls)
    {
        EXPECT_EQ(call.id, kRampId);
        if (call.kind == HandlerCallKind::PerformEdit)
        {
            EXPECT_EQ(call.value, static_cast<double>(static_cast<float>(call.value))) << "a float widened";
        }
    }
    EXPECT_EQ(handler.calls()[calls.size() - 2].value, static_cast<double>(5.0f / 15.0f))
        << "28 of the 200 units up";
    EXPECT_EQ(controller->getParamNormalized(kRampId), static_cast<double>(5.0f / 15.0f));
}

TEST_F(EditorWindow, AClickOnTheMenuButtonOpensTheScaleMenuAndAChoiceResizesTheWindow)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitUntilDrawn());
    input->click(window, px(519), px(15));
    ASSERT_TRUE(runLoop.runUntil([&] { return kiv::gui::test::shownMenu(frame()) != nullptr; }));
    EXPECT_TRUE(waitUntilDrawn()) << "the open menu is drawn in the window";
    const VSTGUI::CRect row = kiv::gui::test::shownMenu(frame())->getEntryRect(1);
    input->click(window, px(row.getCenter().x), px(row.getCenter().y));
    ASSERT_TRUE(runLoop.runUntil([&] { return !plugFrame.resizes.empty(); }));
    EXPECT_EQ(plugFrame.resizes, (std::vector<kiv::editor_host::PlugFrame::Resize>{{810, 291}}));
    EXPECT_EQ(controller->uiScale(), 1.5);
    parent->sync();
    int16_t x = -1, y = -1;
    uint16_t width = 0, height = 0;
    ASSERT_TRUE(runLoop.runUntil(
        [&] { return parent->geometry(window, x, y, width, height) && width == 810 && height == 291; }));
    EXPECT_TRUE(waitUntilDrawn()) << mismatches() << " pixels differ";
}

TEST_F(EditorWindow, AHostScaleSetJustBeforeAttachingIsAnnouncedFromTheHostsLoop)
{
    view = Steinberg::owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    view->setFrame(&plugFrame);
    Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaling(view);
    ASSERT_EQ(scaling->setContentScaleFactor(2.0f), Steinberg::kResultOk);
    ASSERT_EQ(view->attached(parent->handle(), platformType()), Steinberg::kResultOk);
    EXPECT_TRUE(runLoop.runUntil([&] { return !plugFrame.resizes.empty(); }, 1000ms));
    EXPECT_EQ(plugFrame.resizes, (std::vector<kiv::editor_host::PlugFrame::Resize>{{1080, 388}}));
}

// Who holds the keyboard when the user clicks the ramp knob and types a key, and where the key must land.
struct KeyAfterClickCase
{
    const char* name;
    bool hostFocusesEditor; // else the host keeps the focus on its own window, as an active host does
    VSTGUI::VirtualKey key;
    bool knobSteps;
    bool hostReceives;
};

void PrintTo(const KeyAfterClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorKeys : public EditorWindow, public testing::WithParamInterface<KeyAfterClickCase>
{
};

const KeyAfterClickCase kKeyAfterClickCases[] = {
    {"SpaceWithTheHostFocused", false, VSTGUI::VirtualKey::Space, false, true},
    {"UpWithTheHostFocused", false, VSTGUI::VirtualKey::Up, false, true},
    {"SpaceWithTheEditorFocused", true, VSTGUI::VirtualKey::Space, false, true},
    {"UpWithTheEditorFocused", true, VSTGUI::VirtualKey::Up, true, false},
};

// A click never takes the keyboard from the host; keys the editor does not use go on to the host's window,
// and those it uses stay with the control that was clicked.
TEST_P(EditorKeys, AKeyAfterAClickOnAKnobReachesWhoeverUsesIt)
{
    const KeyAfterClickCase& c = GetParam();
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitUntilDrawn());
    parent->focus(c.hostFocusesEditor ? window : parent->id());
    input->click(window, px(166), px(96));
    // The click is handled before the key comes, so that a focus it took would be in place.
    ASSERT_TRUE(runLoop.runUntil([&] { return handler.count(HandlerCallKind::EndEdit) == 1; }));
    const auto key = kiv::windowhost::virtualKey(c.key);
    ASSERT_TRUE(input->tapKey(key));
    if (c.hostReceives)
    {
        EXPECT_TRUE(runLoop.runUntil([&] { return parent->receivedKeyPress(key); })) << "the host missed it";
    }
    if (c.knobSteps)
    {
        EXPECT_TRUE(runLoop.runUntil([&] { return handler.count(HandlerCallKind::EndEdit) == 2; }))
            << "the knob missed it";
    }
    // Whatever was not to happen would have come with what did.
    runLoop.runFor(100ms);
    EXPECT_EQ(parent->receivedKeyPress(key), c.hostReceives);
    EXPECT_EQ(handler.count(HandlerCallKind::EndEdit), c.knobSteps ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Host, EditorKeys, testing::ValuesIn(kKeyAfterClickCases),
                         [](const testing::TestParamInfo<KeyAfterClickCase>& info)
                         { return info.param.name; });

// Hosts give every plug-in instance its own run loop: a second editor with its own controller, host frame and
// loop, given its frame but not yet attached.
class TwoEditorWindows : public EditorWindow
{
protected:
    void SetUp() override
    {
        EditorWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(open());
        ASSERT_EQ(secondController->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)),
                  Steinberg::kResultOk);
        second = Steinberg::owned(secondController->createView("editor"));
        ASSERT_TRUE(second);
        ASSERT_EQ(second->setFrame(&secondPlugFrame), Steinberg::kResultTrue);
    }
    void TearDown() override
    {
        closeSecond();
        EditorWindow::TearDown();
    }
    void closeSecond()
    {
        if (!second)
            return;
        second->removed();
        second->setFrame(nullptr);
        second = nullptr;
        secondController->terminate();
    }

    kiv::windowhost::HostLoop secondLoop;
    kiv::editor_host::PlugFrame secondPlugFrame{secondLoop.plugFrameExtension()};
    Steinberg::IPtr<CcLissorController> secondController = Steinberg::owned(new CcLissorController);
    Steinberg::IPtr<Steinberg::IPlugView> second;
};

// A host call into the editor opened first must not put its timer on the loop of an editor that opened later:
// closing that one would take the request with it.
TEST_F(TwoEditorWindows, AHostScaleChangeOfTheOlderOfTwoEditorsRunsOnItsOwnLoop)
{
    ASSERT_EQ(second->attached(parent->handle(), platformType()), Steinberg::kResultOk);
    const std::size_t secondLoopTimers = secondLoop.timerCount();

    Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaling(view);
    ASSERT_EQ(scaling->setContentScaleFactor(1.5f), Steinberg::kResultOk);
    EXPECT_EQ(secondLoop.timerCount(), secondLoopTimers) << "the request joined the other editor's loop";

    // The other editor goes away first; the request still reaches the first editor's host.
    closeSecond();
    EXPECT_TRUE(runLoop.runUntil([&] { return !plugFrame.resizes.empty(); }, 1000ms));
    EXPECT_EQ(plugFrame.resizes, (std::vector<kiv::editor_host::PlugFrame::Resize>{{810, 291}}));
    EXPECT_TRUE(secondPlugFrame.resizes.empty());
}

// A request made before attaching has no loop of its own yet: it must not run on the loop of an editor that
// is already open, find no window there and vanish.
TEST_F(TwoEditorWindows, AHostScaleSetBeforeAttachingWhileAnotherEditorIsOpenIsAnnouncedFromItsOwnLoop)
{
    Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaling(second);
    ASSERT_EQ(scaling->setContentScaleFactor(1.5f), Steinberg::kResultOk);
    runLoop.runFor(20ms);

    ASSERT_EQ(second->attached(parent->handle(), platformType()), Steinberg::kResultOk);
    EXPECT_TRUE(secondLoop.runUntil([&] { return !secondPlugFrame.resizes.empty(); }, 1000ms));
    secondLoop.runFor(20ms);
    EXPECT_EQ(secondPlugFrame.resizes, (std::vector<kiv::editor_host::PlugFrame::Resize>{{810, 291}}));
    EXPECT_TRUE(plugFrame.resizes.empty());
}

TEST_F(EditorWindow, AWindowThatCannotOpenLeavesNothingOfTheAttempt)
{
    view = Steinberg::owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    view->setFrame(&plugFrame);
    void* noSuchWindow = reinterpret_cast<void*>(uintptr_t{0x7fffff});
    EXPECT_EQ(view->attached(noSuchWindow, platformType()), Steinberg::kResultFalse);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_EQ(editor().getMenuButton(), nullptr);
    EXPECT_TRUE(editor().getControls().empty());
    EXPECT_FALSE(editor().isSyncRunning());
    EXPECT_EQ(runLoop.eventHandlerCount(), 0u);
    EXPECT_EQ(runLoop.timerCount(), 0u);
    EXPECT_EQ(runLoop.referenceCount(), 0);
    // The same view opens in a window that exists.
    EXPECT_EQ(view->attached(parent->handle(), platformType()), Steinberg::kResultOk);
    EXPECT_EQ(editor().getControls().size(), 4u);
}

TEST_F(EditorWindow, RemovingLeavesNoWindowTimerDescriptorOrReference)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitUntilDrawn());
    Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaling(view);
    ASSERT_EQ(scaling->setContentScaleFactor(1.25f), Steinberg::kResultOk); // a deferred request pending
    const WindowId gone = window;
    EXPECT_EQ(view->removed(), Steinberg::kResultOk);
    parent->sync();
    EXPECT_TRUE(parent->children().empty());
    EXPECT_FALSE(parent->windowExists(gone));
    EXPECT_EQ(runLoop.eventHandlerCount(), 0u);
    EXPECT_EQ(runLoop.timerCount(), 0u);
    EXPECT_EQ(runLoop.referenceCount(), 0);
    const uint64_t callsBefore = runLoop.timerCallCount();
    runLoop.runFor(50ms);
    EXPECT_EQ(runLoop.timerCallCount(), callsBefore);
    EXPECT_TRUE(runLoop.timersGone());
    EXPECT_TRUE(plugFrame.resizes.empty());

    // And it opens again in the same host window.
    EXPECT_EQ(view->attached(parent->handle(), platformType()), Steinberg::kResultOk);
    EXPECT_EQ(parent->children().size(), 1u);
}

} // namespace
} // namespace qeb::cc_lissor::test

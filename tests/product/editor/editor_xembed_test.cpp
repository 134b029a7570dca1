// CC Lissor's editor in the two kinds of Linux host: one that embeds the plug-in's window by the XEmbed
// protocol, and one that only gives it a parent (as Ardour does). In both it shows and takes a drag.
#include "editor_host.h"
#include "editor_test_support.h"
#include "framework/gui/vector_view_base.h"
#include "host/component_handler.h"
#include "host/host_application.h"
#include "pluginterfaces/base/smartpointer.h"
#include "product/cc_lissor_controller.h"
#include "product/cc_lissor_params.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "windowhost/window_host.h"
#include "x11host/xembed_embedder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace kiv::x11host
{
void PrintTo(XEmbedEmbedder::Outcome outcome, std::ostream* os)
{
    constexpr const char* names[] = {"waiting", "no _XEMBED_INFO on creation", "claimed to be mapped",
                                     "embedded"};
    *os << names[static_cast<int>(outcome)];
}
} // namespace kiv::x11host

namespace qeb::cc_lissor::test
{
namespace
{

using namespace std::chrono_literals;
using kiv::host::HandlerCallKind;
using kiv::windowhost::WindowId;
using kiv::x11host::XEmbedEmbedder;

constexpr int kTolerance = 16;

struct HostKind
{
    const char* name;
    bool speaksXEmbed;
};

void PrintTo(const HostKind& kind, std::ostream* os)
{
    *os << kind.name;
}

class EditorEmbedding : public testing::TestWithParam<HostKind>
{
protected:
    void SetUp() override
    {
        if (!kiv::windowhost::displayAvailable())
            GTEST_SKIP() << "no display";
        kiv::gui::VectorViewBase::initialiseToolkit(nullptr);
        parent = std::make_unique<kiv::windowhost::HostWindow>(1100, 400);
        ASSERT_TRUE(parent->valid());
        input = std::make_unique<kiv::windowhost::Input>(*parent);
        ASSERT_TRUE(input->available()) << "no synthetic input";
        ASSERT_EQ(controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)),
                  Steinberg::kResultOk);
        controller->setComponentHandler(&handler);
    }
    void TearDown() override
    {
        if (view)
        {
            view->removed();
            view->setFrame(nullptr);
        }
        view = nullptr;
        controller->terminate();
    }

    VSTGUI::CFrame* frame() { return static_cast<CcLissorEditor*>(view.get())->getFrame(); }
    int16_t px(double base) { return static_cast<int16_t>(base * frame()->getZoom()); }
    int64_t mismatches()
    {
        const auto expected = VSTGUI::renderFrame(*frame());
        const auto difference = VSTGUI::compareImages(parent->capture(window), expected, kTolerance);
        return difference.sameSize ? difference.mismatchedPixels : -1;
    }

    kiv::host::HostApplication host;
    kiv::host::RecordingComponentHandler handler;
    Steinberg::IPtr<CcLissorController> controller = Steinberg::owned(new CcLissorController);
    kiv::windowhost::HostLoop runLoop;
    kiv::editor_host::PlugFrame plugFrame{runLoop.plugFrameExtension()};
    std::unique_ptr<kiv::windowhost::HostWindow> parent;
    std::unique_ptr<kiv::windowhost::Input> input;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    WindowId window = 0;
};

TEST_P(EditorEmbedding, TheEditorShowsAndTakesADrag)
{
    std::unique_ptr<XEmbedEmbedder> embedder;
    if (GetParam().speaksXEmbed)
    {
        embedder = std::make_unique<XEmbedEmbedder>(static_cast<xcb_window_t>(parent->id()));
        ASSERT_TRUE(embedder->valid());
    }
    view = Steinberg::owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->setFrame(&plugFrame), Steinberg::kResultTrue);
    ASSERT_EQ(view->attached(parent->handle(), kiv::windowhost::platformType()), Steinberg::kResultOk);
    window = kiv::windowhost::frameWindow(*frame());
    if (embedder)
    {
        ASSERT_TRUE(
            runLoop.runUntil([&] { return embedder->outcome() != XEmbedEmbedder::Outcome::Waiting; }));
        EXPECT_EQ(embedder->client(), window);
        ASSERT_EQ(embedder->outcome(), XEmbedEmbedder::Outcome::Embedded);
    }
    EXPECT_TRUE(parent->isMapped(window));
    ASSERT_TRUE(runLoop.runUntil([&] { return mismatches() == 0; })) << mismatches() << " pixels differ";

    input->moveTo(window, px(166), px(96));
    input->pressButton();
    input->moveTo(window, px(166), px(82));
    input->moveTo(window, px(166), px(68));
    input->releaseButton();
    ASSERT_TRUE(runLoop.runUntil([&] { return handler.count(HandlerCallKind::EndEdit) == 1; }));
    EXPECT_EQ(controller->getParamNormalized(kRampId), static_cast<double>(5.0f / 15.0f));
}

// An XEmbed host keeps the keyboard on its own window and gives the embedded window the focus by message:
// the clicked knob then has the keys it uses, and the host those it does not.
TEST_P(EditorEmbedding, KeysFollowTheFocusTheHostGives)
{
    std::unique_ptr<XEmbedEmbedder> embedder;
    if (GetParam().speaksXEmbed)
        embedder = std::make_unique<XEmbedEmbedder>(static_cast<xcb_window_t>(parent->id()));
    view = Steinberg::owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    view->setFrame(&plugFrame);
    ASSERT_EQ(view->attached(parent->handle(), kiv::windowhost::platformType()), Steinberg::kResultOk);
    window = kiv::windowhost::frameWindow(*frame());
    if (embedder)
    {
        ASSERT_TRUE(
            runLoop.runUntil([&] { return embedder->outcome() == XEmbedEmbedder::Outcome::Embedded; }));
    }
    ASSERT_TRUE(runLoop.runUntil([&] { return mismatches() == 0; }));
    parent->focus(parent->id());
    input->click(window, px(166), px(96));
    ASSERT_TRUE(runLoop.runUntil([&] { return handler.count(HandlerCallKind::EndEdit) == 1; }));
    const auto up = kiv::windowhost::virtualKey(VSTGUI::VirtualKey::Up);
    const auto space = kiv::windowhost::virtualKey(VSTGUI::VirtualKey::Space);
    ASSERT_TRUE(input->tapKey(up));
    ASSERT_TRUE(input->tapKey(space));
    EXPECT_TRUE(runLoop.runUntil([&] { return parent->receivedKeyPress(space); })) << "the host's own key";
    runLoop.runFor(100ms);
    const bool editorHasFocus = GetParam().speaksXEmbed;
    EXPECT_EQ(handler.count(HandlerCallKind::EndEdit), editorHasFocus ? 2 : 1) << "the knob's Up";
    EXPECT_EQ(parent->receivedKeyPress(up), !editorHasFocus);
}

const HostKind kHostKinds[] = {
    {"XEmbedHost", true},
    {"PlainParentHost", false},
};

INSTANTIATE_TEST_SUITE_P(Hosts, EditorEmbedding, testing::ValuesIn(kHostKinds),
                         [](const testing::TestParamInfo<HostKind>& info) { return info.param.name; });

} // namespace
} // namespace qeb::cc_lissor::test

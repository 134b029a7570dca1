// CC Lissor's editor in the two kinds of Linux host: one that embeds the plug-in's window by the XEmbed
// protocol, and one that only gives it a parent (as Ardour does). In both it shows and takes a drag.
#include "editor_window_rig.h"
#include "product/cc_lissor_params.h"
#include "window_host/linux/xembed_embedder.h"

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
using kiv::x11host::XEmbedEmbedder;

struct HostKind
{
    const char* name;
    bool speaksXEmbed;
};

void PrintTo(const HostKind& kind, std::ostream* os)
{
    *os << kind.name;
}

class EditorEmbedding : public EditorWindowRig, public testing::WithParamInterface<HostKind>
{
};

TEST_P(EditorEmbedding, TheEditorShowsAndTakesADrag)
{
    std::unique_ptr<XEmbedEmbedder> embedder;
    if (GetParam().speaksXEmbed)
    {
        embedder = std::make_unique<XEmbedEmbedder>(static_cast<xcb_window_t>(parent->id()));
        ASSERT_TRUE(embedder->valid());
    }
    ASSERT_TRUE(open());
    if (embedder)
    {
        ASSERT_TRUE(
            runLoop.runUntil([&] { return embedder->outcome() != XEmbedEmbedder::Outcome::Waiting; }));
        EXPECT_EQ(embedder->client(), window);
        ASSERT_EQ(embedder->outcome(), XEmbedEmbedder::Outcome::Embedded);
    }
    EXPECT_TRUE(parent->isMapped(window));
    ASSERT_TRUE(waitUntilDrawn()) << mismatches() << " pixels differ";

    dragRampKnobUp();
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
    ASSERT_TRUE(open());
    if (embedder)
    {
        ASSERT_TRUE(
            runLoop.runUntil([&] { return embedder->outcome() == XEmbedEmbedder::Outcome::Embedded; }));
    }
    ASSERT_TRUE(waitUntilDrawn());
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

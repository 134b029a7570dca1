// CC Lissor's editor on a monitor of 192 DPI (200 %), in the window of a per-monitor aware host: it opens at
// the monitor's scale until the host gives its own content scale factor, which always wins. ctest runs this
// in a Wine prefix of its own whose DPI is 192.
#include "editor_window_rig.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <windows.h>

#include <optional>
#include <ostream>

namespace qeb::cc_lissor::test
{
namespace
{

struct DpiCase
{
    const char* name;
    std::optional<float> hostFactor; // given before attaching, as hosts do
    Steinberg::int32 width;
    Steinberg::int32 height;
};

void PrintTo(const DpiCase& c, std::ostream* os)
{
    *os << c.name;
}

// Looked up at run time, as a host that also runs on older Windows does.
bool makeThreadPerMonitorAware()
{
    using Function = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto function = reinterpret_cast<Function>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
    if (function == nullptr)
        return false;
    // Wine knows the first version of per-monitor awareness only.
    return function(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != nullptr ||
           function(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE) != nullptr;
}

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

class EditorOnAHighDpiMonitor : public EditorWindowRig, public testing::WithParamInterface<DpiCase>
{
protected:
    void SetUp() override
    {
        // Before the rig makes the host's window, so that the window is per-monitor aware too.
        ASSERT_TRUE(makeThreadPerMonitorAware());
        if (screenDpi() != 192)
            GTEST_SKIP() << "the screen has " << screenDpi() << " DPI; ctest runs this in a prefix of 192";
        EditorWindowRig::SetUp();
    }
};

TEST_P(EditorOnAHighDpiMonitor, OpensAtTheMonitorsScaleUnlessTheHostGivesItsOwn)
{
    const DpiCase& c = GetParam();
    view = Steinberg::owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    view->setFrame(&plugFrame);
    if (c.hostFactor)
    {
        Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaling(view);
        ASSERT_EQ(scaling->setContentScaleFactor(*c.hostFactor), Steinberg::kResultOk);
    }
    ASSERT_EQ(view->attached(parent->handle(), kiv::windowhost::platformType()), Steinberg::kResultOk);
    Steinberg::ViewRect size;
    ASSERT_EQ(view->getSize(&size), Steinberg::kResultOk);
    EXPECT_EQ(size.getWidth(), c.width);
    EXPECT_EQ(size.getHeight(), c.height);
    window = kiv::windowhost::frameWindow(*frame());
    int16_t x = 0, y = 0;
    uint16_t width = 0, height = 0;
    ASSERT_TRUE(parent->geometry(window, x, y, width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    // The host heard of the size it did not choose itself.
    runLoop.runFor(std::chrono::milliseconds(20));
    if (!c.hostFactor)
    {
        EXPECT_EQ(plugFrame.resizes, (std::vector<kiv::editor_host::PlugFrame::Resize>{{c.width, c.height}}));
    }
}

// A move to a monitor of 100 %: the window procedure hands the frame the window's new scale, 1, on
// WM_DPICHANGED_AFTERPARENT (Wine cannot move a window between monitors of two DPIs, so the test hands it
// on as the procedure does). The frame knew its real scale from its window's creation, so 1 is a change.
TEST_F(EditorOnAHighDpiMonitor, ShrinksBackOnAMoveToAMonitorOfAHundredPercent)
{
    view = Steinberg::owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    view->setFrame(&plugFrame);
    ASSERT_EQ(view->attached(parent->handle(), kiv::windowhost::platformType()), Steinberg::kResultOk);
    EXPECT_EQ(frame()->getScaleFactor(), 2.0) << "the window's own scale, known from its creation";
    frame()->platformScaleFactorChanged(1.0);
    Steinberg::ViewRect size;
    ASSERT_EQ(view->getSize(&size), Steinberg::kResultOk);
    EXPECT_EQ(size.getWidth(), 540);
    EXPECT_EQ(size.getHeight(), 194);
    ASSERT_FALSE(plugFrame.resizes.empty());
    EXPECT_EQ(plugFrame.resizes.back(), (kiv::editor_host::PlugFrame::Resize{540, 194})) << "the host heard";
    // And back to 200 %.
    frame()->platformScaleFactorChanged(2.0);
    ASSERT_EQ(view->getSize(&size), Steinberg::kResultOk);
    EXPECT_EQ(size.getWidth(), 1080);
}

const DpiCase kDpiCases[] = {
    {"NoHostFactor", std::nullopt, 1080, 388},
    {"HostFactorOne", 1.0f, 540, 194},
    {"HostFactorOneAndAHalf", 1.5f, 810, 291},
};

INSTANTIATE_TEST_SUITE_P(Monitor, EditorOnAHighDpiMonitor, testing::ValuesIn(kDpiCases),
                         [](const testing::TestParamInfo<DpiCase>& info) { return info.param.name; });

} // namespace
} // namespace qeb::cc_lissor::test

// Test support for the vector controls: a listener that logs, and an offscreen frame that events go through.
#pragma once

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/icontrollistener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::test
{

// Logs "begin", "change <value>" and "end" in the order the control reports them.
class ListenerLog : public VSTGUI::IControlListener
{
public:
    void valueChanged(VSTGUI::CControl* control) override;
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;

    std::vector<std::string> entries;
    std::vector<float> values;
    int32_t changes() const { return static_cast<int32_t>(values.size()); }
    void clear()
    {
        entries.clear();
        values.clear();
    }
};

// "change" with the value written as %g, as the log has it.
std::string changeEntry(float value);

// An offscreen frame at zoom 1; events go in through the frame's platform callback, as a window sends them.
class TestFrame
{
public:
    explicit TestFrame(const VSTGUI::CRect& size = VSTGUI::CRect(0, 0, 800, 500));
    ~TestFrame();
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    VSTGUI::CFrame* get() const { return frame; }
    // The frame takes the view's reference.
    template <class V> V* add(V* view)
    {
        frame->addView(view);
        return view;
    }

    bool down(double x, double y, VSTGUI::MouseButton button = VSTGUI::MouseButton::Left);
    bool move(double x, double y);
    bool up(double x, double y, VSTGUI::MouseButton button = VSTGUI::MouseButton::Left);
    bool cancel();
    bool wheel(double x, double y, double deltaY);
    bool key(VSTGUI::VirtualKey key, bool repeat = false,
             VSTGUI::EventType type = VSTGUI::EventType::KeyDown);

private:
    bool send(VSTGUI::Event& event);

    VSTGUI::CFrame* frame;
    VSTGUI::MouseButton held{VSTGUI::MouseButton::None};
};

// Starts the toolkit for a test program's lifetime (controls draw with its fonts).
void startToolkitForTests();

// A fresh frame and logging listener for every test, with the toolkit started once.
class FrameTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { startToolkitForTests(); }

    ListenerLog log;
    TestFrame frame;
};

} // namespace kiv::gui::test

// Test support for the vector controls: a listener that logs, and an offscreen frame that events go through.
#include "gui_test_support.h"

#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/ccontrol.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kiv::gui::test
{

using namespace VSTGUI;

// The %g format keeps six significant digits and drops trailing zeros: 1.0f becomes "change 1" and
// 0.1f "change 0.1". Tiny rounding differences between floats therefore do not break a comparison
// of logs.
std::string changeEntry(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "change %g", static_cast<double>(value));
    return buffer;
}

// Both lists grow together, and changes() counts the values without the "begin" and "end" entries.
void ListenerLog::valueChanged(CControl* control)
{
    values.push_back(control->getValue());
    entries.push_back(changeEntry(control->getValue()));
}

void ListenerLog::controlBeginEdit(CControl*)
{
    entries.push_back("begin");
}

void ListenerLog::controlEndEdit(CControl*)
{
    entries.push_back("end");
}

TestFrame::TestFrame(const CRect& size) : frame(new CFrame(size, nullptr))
{
    const bool opened = frame->open(nullptr, PlatformType::kOffscreen);
    // A failed expectation does not leave the constructor, so the test still runs on after this
    // message.
    EXPECT_TRUE(opened) << "the offscreen platform refused the frame";
}

TestFrame::~TestFrame()
{
    // Closing also gives up the reference to the frame, so it must not be released again or used
    // afterwards.
    frame->close();
}

bool TestFrame::send(Event& event)
{
    frame->platformOnEvent(event);
    return event.consumed;
}

bool TestFrame::down(double x, double y, MouseButton button)
{
    // Remembered for the moves that follow; a second button pressed meanwhile replaces the first.
    held = button;
    MouseDownEvent event(CPoint(x, y), button);
    event.clickCount = 1;
    return send(event);
}

bool TestFrame::move(double x, double y)
{
    MouseMoveEvent event(CPoint(x, y), held);
    return send(event);
}

bool TestFrame::up(double x, double y, MouseButton button)
{
    // Cleared whichever button is released, even if another is still down.
    held = MouseButton::None;
    MouseUpEvent event(CPoint(x, y), button);
    return send(event);
}

bool TestFrame::cancel()
{
    held = MouseButton::None;
    MouseCancelEvent event;
    return send(event);
}

bool TestFrame::wheel(double x, double y, double deltaY)
{
    MouseWheelEvent event;
    event.mousePosition = CPoint(x, y);
    event.deltaY = deltaY;
    return send(event);
}

bool TestFrame::key(VirtualKey virt, bool repeat, EventType type)
{
    KeyboardEvent event(type);
    event.virt = virt;
    event.isRepeat = repeat;
    return send(event);
}

void startToolkitForTests()
{
    // Runs once per test suite, so one program can call it several times, without a matching
    // shutdown here.
    VectorViewBase::initialiseToolkit(nullptr);
}

} // namespace kiv::gui::test

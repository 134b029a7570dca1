// Test support for editors: a host's IPlugFrame that records resize requests, offscreen windows, and input.
#pragma once

#include "host/host_object.h"
#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/events.h"
#include "vstgui/lib/platform/platform_frame_registry.h"

#include <string>
#include <vector>

namespace VSTGUI
{
class CFrame;
class CView;
class OptionMenuPopup;
} // namespace VSTGUI

namespace kiv::gui::test
{

// The host's side of an editor window: records every resizeView and, when given one, offers its run loop.
class TestPlugFrame : public host::HostOwned<Steinberg::IPlugFrame>
{
public:
    explicit TestPlugFrame(Steinberg::Linux::IRunLoop* runLoop = nullptr) : runLoop(runLoop) {}

    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;

    struct Resize
    {
        Steinberg::int32 width;
        Steinberg::int32 height;
        bool operator==(const Resize&) const = default;
    };
    std::vector<Resize> resizes;
    Steinberg::Linux::IRunLoop* runLoop;
};

// For the scope's life, frames asked for an X11 child window open offscreen instead, so that editors attach
// without a server; their timers run on the manual loop (VSTGUI::Test::advanceTimers).
class OffscreenWindows
{
public:
    OffscreenWindows();
    ~OffscreenWindows();
    OffscreenWindows(const OffscreenWindows&) = delete;
    OffscreenWindows& operator=(const OffscreenWindows&) = delete;

private:
    VSTGUI::PlatformFrameFactory previous;
};

// What IPlugView::getSize reports.
TestPlugFrame::Resize sizeOf(Steinberg::IPlugView* view);

// Mouse input in base units, sent through the frame's platform callback as a window would (in pixels).
class FrameInput
{
public:
    explicit FrameInput(VSTGUI::CFrame* frame) : frame(frame) {}
    void down(double x, double y);
    void move(double x, double y);
    void up(double x, double y);
    void click(double x, double y);
    void key(VSTGUI::VirtualKey key);

private:
    void send(VSTGUI::Event& event);
    VSTGUI::CPoint pixels(double x, double y) const;

    VSTGUI::CFrame* frame;
    VSTGUI::MouseButton held{VSTGUI::MouseButton::None};
};

// The option menu shown in a frame, if any.
VSTGUI::OptionMenuPopup* shownMenu(VSTGUI::CFrame* frame);

// One line of a shown menu as it is drawn: its text, whether a check mark stands before it, and whether it
// is drawn as inactive (in a colour other than the first line's when that one is active).
struct ShownEntry
{
    std::string text;
    bool checked{false};
    bool dimmed{false};
};
std::vector<ShownEntry> drawnEntries(VSTGUI::OptionMenuPopup& popup);

} // namespace kiv::gui::test

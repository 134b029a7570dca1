// A host's side of an editor without a screen: an IPlugFrame that records resize requests and offers a run
// loop, windows that open offscreen, and mouse and key input sent through the frame.
#pragma once

#include "hosting/host_object.h"
#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/events.h"
#include "vstgui/lib/platform/platform_frame_registry.h"

#include <vector>

namespace VSTGUI
{
class CFrame;
}

namespace kiv::editor_host
{

// Records every resizeView and, when given the host's loop, answers the loop's own interfaces besides its own
// (the IRunLoop on Linux).
class PlugFrame : public host::HostOwned<Steinberg::IPlugFrame>
{
public:
    explicit PlugFrame(Steinberg::FUnknown* runLoop = nullptr) : runLoop(runLoop) {}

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
    Steinberg::FUnknown* runLoop;
};

// Starts the toolkit if nobody has; then, for the scope's life, frames asked for the system's window open
// offscreen instead, so that editors attach without a server. Their timers run on the manual loop
// (VSTGUI::Test::advanceTimers).
class OffscreenWindows
{
public:
    OffscreenWindows();
    ~OffscreenWindows();
    OffscreenWindows(const OffscreenWindows&) = delete;
    OffscreenWindows& operator=(const OffscreenWindows&) = delete;

private:
    VSTGUI::PlatformFrameFactory previous{nullptr};
};

// What IPlugView::getSize reports; (-1, -1) when it fails.
PlugFrame::Resize sizeOf(Steinberg::IPlugView* view);

// Mouse input at base positions, sent in pixels through the frame's platform callback as a window would.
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

} // namespace kiv::editor_host

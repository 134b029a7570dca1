// A host's side of an editor without a screen: the recording IPlugFrame, offscreen windows, frame input.
#include "editor_host.h"

#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"

#include <memory>

namespace kiv::editor_host
{

using namespace VSTGUI;
using gui::VectorViewBase;

// Plays the host for an editor under test: the frame notes the sizes the editor asks for,
// OffscreenWindows swaps the window factory while it lives, and FrameInput turns base positions
// into pixel events for the CFrame. The swap must be in place before an editor opens its window. A
// resize request is recorded and accepted but not carried out: the view gets no onSize from here,
// so a test that wants the new size applied calls it itself.
Steinberg::tresult PLUGIN_API PlugFrame::resizeView(Steinberg::IPlugView* /*view*/,
                                                    Steinberg::ViewRect* newSize)
{
    if (newSize == nullptr)
        return Steinberg::kInvalidArgument;
    resizes.push_back({newSize->getWidth(), newSize->getHeight()});
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API PlugFrame::queryInterface(const Steinberg::TUID iid, void** obj)
{
    // The frame's own interfaces come first; the loop is asked only for what the frame does not
    // know.
    if (HostOwned::queryInterface(iid, obj) == Steinberg::kResultOk)
        return Steinberg::kResultOk;
    // The loop answers for its own interfaces only; FUnknown stays the frame's.
    if (obj != nullptr && runLoop != nullptr &&
        !Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid))
        return runLoop->queryInterface(iid, obj);
    return Steinberg::kNoInterface;
}

OffscreenWindows::OffscreenWindows()
{
    VectorViewBase::initialiseToolkit(nullptr);
    // The call hands back the factory it replaces, which the destructor reinstates. Nested scopes
    // must therefore end in reverse order.
    previous = setPlatformFrameFactory(
        PlatformType::kDefaultNative,
        [](IPlatformFrameCallback* frame, const CRect& pixelSize, void*, IPlatformFrameConfig*)
        { return std::unique_ptr<IPlatformFrame>(new OffscreenPlatformFrame(frame, pixelSize)); });
}

OffscreenWindows::~OffscreenWindows()
{
    setPlatformFrameFactory(PlatformType::kDefaultNative, previous);
}

PlugFrame::Resize sizeOf(Steinberg::IPlugView* view)
{
    Steinberg::ViewRect rect;
    if (view == nullptr || view->getSize(&rect) != Steinberg::kResultTrue)
        return {-1, -1};
    return {rect.getWidth(), rect.getHeight()};
}

CPoint FrameInput::pixels(double x, double y) const
{
    // At a zoom of 1.5 the base position (10, 20) is sent as (15, 30).
    return CPoint(x * frame->getZoom(), y * frame->getZoom());
}

void FrameInput::send(Event& event)
{
    frame->platformOnEvent(event);
}

void FrameInput::down(double x, double y)
{
    // Remembered so that moves before the matching up carry the left button and count as a drag.
    held = MouseButton::Left;
    MouseDownEvent event(pixels(x, y), MouseButton::Left);
    event.clickCount = 1;
    send(event);
}

void FrameInput::move(double x, double y)
{
    MouseMoveEvent event(pixels(x, y), held);
    send(event);
}

void FrameInput::up(double x, double y)
{
    // The button is released for later moves, while the event itself still names Left as the
    // button that went up.
    held = MouseButton::None;
    MouseUpEvent event(pixels(x, y), MouseButton::Left);
    send(event);
}

void FrameInput::click(double x, double y)
{
    // The pointer arrives before it presses, as a real mouse does.
    move(x, y);
    down(x, y);
    up(x, y);
}

void FrameInput::key(VirtualKey virt)
{
    // Only the key press is sent; no KeyUp follows.
    KeyboardEvent event(EventType::KeyDown);
    event.virt = virt;
    send(event);
}

} // namespace kiv::editor_host

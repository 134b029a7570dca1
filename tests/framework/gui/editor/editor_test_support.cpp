// Test support for editors: the recording IPlugFrame, offscreen windows, frame input and the drawn menu.
#include "editor_test_support.h"

#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "vstgui/lib/option_menu_popup.h"
#include "vstgui/lib/testing/recording_draw_context.h"

#include <memory>

namespace kiv::gui::test
{

using namespace VSTGUI;

Steinberg::tresult PLUGIN_API TestPlugFrame::resizeView(Steinberg::IPlugView* /*view*/,
                                                        Steinberg::ViewRect* newSize)
{
    if (newSize == nullptr)
        return Steinberg::kInvalidArgument;
    resizes.push_back({newSize->getWidth(), newSize->getHeight()});
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API TestPlugFrame::queryInterface(const Steinberg::TUID iid, void** obj)
{
    if (obj != nullptr && runLoop != nullptr &&
        Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Linux::IRunLoop::iid))
    {
        runLoop->addRef();
        *obj = runLoop;
        return Steinberg::kResultOk;
    }
    return HostOwned::queryInterface(iid, obj);
}

OffscreenWindows::OffscreenWindows()
{
    VectorViewBase::initialiseToolkit(nullptr);
    previous = setPlatformFrameFactory(
        PlatformType::kX11EmbedWindowID,
        [](IPlatformFrameCallback* frame, const CRect& pixelSize, void*, IPlatformFrameConfig*)
        { return std::unique_ptr<IPlatformFrame>(new OffscreenPlatformFrame(frame, pixelSize)); });
}

OffscreenWindows::~OffscreenWindows()
{
    setPlatformFrameFactory(PlatformType::kX11EmbedWindowID, previous);
}

TestPlugFrame::Resize sizeOf(Steinberg::IPlugView* view)
{
    Steinberg::ViewRect rect;
    if (view == nullptr || view->getSize(&rect) != Steinberg::kResultTrue)
        return {-1, -1};
    return {rect.getWidth(), rect.getHeight()};
}

CPoint FrameInput::pixels(double x, double y) const
{
    return CPoint(x * frame->getZoom(), y * frame->getZoom());
}

void FrameInput::send(Event& event)
{
    frame->platformOnEvent(event);
}

void FrameInput::down(double x, double y)
{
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
    held = MouseButton::None;
    MouseUpEvent event(pixels(x, y), MouseButton::Left);
    send(event);
}

void FrameInput::click(double x, double y)
{
    move(x, y);
    down(x, y);
    up(x, y);
}

void FrameInput::key(VirtualKey virt)
{
    KeyboardEvent event(EventType::KeyDown);
    event.virt = virt;
    send(event);
}

OptionMenuPopup* shownMenu(CFrame* frame)
{
    for (uint32_t i = 0; i < frame->getNbViews(); ++i)
        if (auto* popup = dynamic_cast<OptionMenuPopup*>(frame->getView(i)))
            return popup;
    return nullptr;
}

std::vector<ShownEntry> drawnEntries(OptionMenuPopup& popup)
{
    RecordingDrawContext context;
    popup.draw(&context);
    std::vector<ShownEntry> entries;
    std::vector<CColor> colours;
    bool borderSeen = false;
    bool checkPending = false;
    CColor colour;
    for (const DrawRecord& record : context.getRecords())
    {
        // The first stroked path is the panel's border; every later one is a line's check mark.
        if (record.kind == DrawRecord::Kind::DrawGraphicsPath &&
            record.pathMode == CDrawContext::kPathStroked)
        {
            checkPending = borderSeen;
            borderSeen = true;
        }
        if (record.kind == DrawRecord::Kind::SetFontColor)
            colour = record.color;
        if (record.kind != DrawRecord::Kind::DrawStringInRect)
            continue;
        entries.push_back({record.text, checkPending, false});
        colours.push_back(colour);
        checkPending = false;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].dimmed = colours[i] != colours.front();
    return entries;
}

} // namespace kiv::gui::test

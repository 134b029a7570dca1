// X11::Frame: a frame's child window inside the host's X11 window, drawn with cairo and fed by the host's run
// loop.
#include "x11_frame.h"

#include "../../../events.h"
#include "../../../platform/window_pixel_extent.h"
#include "../cairo/cairo_draw_context.h"
#include "../cairo/font_turn.h"
#include "key_translation.h"
#include "run_loop_handler.h"
#include "x11_frame_config.h"

#if VSTGUI_X11_HAS_XKB
#include "detectable_auto_repeat.h"
#endif

#include <cairo-xcb.h>
#include <cairo.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace VSTGUI::X11
{

namespace
{
// X11 has no system setting for these: 400 ms and 4 pixels either way.
constexpr ClickCounter::Limits kDoubleClick{400, 4., 4.};

template <typename T> std::unique_ptr<T, decltype(&std::free)> reply(T* raw)
{
    return {raw, &std::free};
}

xcb_visualtype_t* findVisual(xcb_connection_t* connection, xcb_visualid_t id, uint8_t& depthOut)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem > 0;
         xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0;
             xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id)
                {
                    depthOut = depths.data->depth;
                    return visuals.data;
                }
    return nullptr;
}

MouseEventButtonState buttonsFromState(uint16_t state)
{
    MouseEventButtonState buttons;
    if (state & XCB_BUTTON_MASK_1)
        buttons.add(MouseButton::Left);
    if (state & XCB_BUTTON_MASK_2)
        buttons.add(MouseButton::Middle);
    if (state & XCB_BUTTON_MASK_3)
        buttons.add(MouseButton::Right);
    return buttons;
}

MouseButton buttonFromDetail(uint8_t detail)
{
    switch (detail)
    {
    case 1:
        return MouseButton::Left;
    case 2:
        return MouseButton::Middle;
    case 3:
        return MouseButton::Right;
    case 8:
        return MouseButton::Fourth;
    case 9:
        return MouseButton::Fifth;
    default:
        return MouseButton::None;
    }
}

uint8_t responseType(const xcb_generic_event_t* event)
{
    return event->response_type & 0x7f;
}

// The XEmbed messages a client answers, and the flag of _XEMBED_INFO that asks to be shown.
constexpr uint32_t kXEmbedEmbeddedNotify = 0;
constexpr uint32_t kXEmbedWindowActivate = 1;
constexpr uint32_t kXEmbedWindowDeactivate = 2;
constexpr uint32_t kXEmbedFocusIn = 4;
constexpr uint32_t kXEmbedFocusOut = 5;
constexpr uint32_t kXEmbedMapped = 1;

// XCB_ATOM_NONE when the server does not answer.
xcb_atom_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    auto answer = reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_intern_atom_cookie_t internAtom(xcb_connection_t* connection, const char* name)
{
    return xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
}
} // namespace

// A run-loop handler that calls one of the frame's operations; it outlives the frame when the host keeps a
// reference, and does nothing once the frame has cut it off.
template <typename Interface> class FrameCall : public RunLoopHandler<Interface>
{
public:
    FrameCall(Frame* frame, void (Frame::*operation)()) : frame(frame), operation(operation) {}
    Frame* frame;

protected:
    void call()
    {
        if (frame == nullptr)
            return;
        this->addRef();
        try
        {
            (frame->*operation)();
        }
        catch (...)
        {
            // Nothing may unwind into the host's loop.
        }
        this->release();
    }

private:
    void (Frame::*operation)();
};

// Registered for the connection's descriptor.
class Frame::EventHandler : public FrameCall<Steinberg::Linux::IEventHandler>
{
public:
    explicit EventHandler(Frame* frame) : FrameCall(frame, &Frame::dispatchEvents) {}
    void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor) override { call(); }
};

// A one-shot timer that draws invalidated areas marked outside the frame's own event handling.
class Frame::RedrawHandler : public FrameCall<Steinberg::Linux::ITimerHandler>
{
public:
    explicit RedrawHandler(Frame* frame) : FrameCall(frame, &Frame::redrawTimerFired) {}
    void PLUGIN_API onTimer() override { call(); }
};

std::unique_ptr<IPlatformFrame> Frame::create(IPlatformFrameCallback* callback, const CRect& pixelSize,
                                              void* parent, IPlatformFrameConfig* config)
{
    auto* x11Config = dynamic_cast<FrameConfig*>(config);
    if (callback == nullptr || parent == nullptr || x11Config == nullptr || !x11Config->runLoop)
        return nullptr;
    const auto parentWindow = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(parent));
    std::unique_ptr<Frame> frame(new Frame(callback, x11Config->runLoop));
    if (!frame->openWindow(parentWindow, pixelSize))
        return nullptr;
    return frame;
}

Frame::Frame(IPlatformFrameCallback* callback, Steinberg::Linux::IRunLoop* runLoop)
    : callback(callback), runLoop(runLoop), timers(runLoop)
{
}

Frame::~Frame() noexcept
{
    close();
}

bool Frame::openWindow(xcb_window_t parent, const CRect& pixelSize)
{
    connection = xcb_connect(nullptr, nullptr);
    if (connection == nullptr || xcb_connection_has_error(connection) != 0)
        return false;
    // The child takes the parent's visual, so that it can be drawn with the same format.
    xcb_generic_error_t* error = nullptr;
    auto attributes = reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, parent), &error));
    std::free(error);
    if (!attributes)
        return false;
    visual = findVisual(connection, attributes->visual, depth);
    if (visual == nullptr)
        return false;
    parentWindow = parent;
    const auto infoCookie = internAtom(connection, "_XEMBED_INFO");
    const auto xembedCookie = internAtom(connection, "_XEMBED");
    xembedInfoAtom = atomOf(connection, infoCookie);
    xembedAtom = atomOf(connection, xembedCookie);

    size = windowPixelRect(pixelSize);
    const xcb_window_t candidate = xcb_generate_id(connection);
    const uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK;
    // No background: the server never clears the window, every pixel comes from the back buffer.
    const uint32_t values[] = {
        XCB_BACK_PIXMAP_NONE, XCB_GRAVITY_NORTH_WEST,
        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
            XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
            XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE};
    // No other client sees the window without its _XEMBED_INFO: an XEmbed host reads it as soon as it hears
    // of the window's creation, and gives up on a window without one.
    xcb_grab_server(connection);
    auto cookie = xcb_create_window_checked(
        connection, XCB_COPY_FROM_PARENT, candidate, parent, 0, 0, static_cast<uint16_t>(size.getWidth()),
        static_cast<uint16_t>(size.getHeight()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, mask,
        values);
    window = candidate;
    // Not yet asking to be shown: an XEmbed host refuses a window that claims so before it took it in.
    setXEmbedInfo(false);
    xcb_ungrab_server(connection);
    if (xcb_generic_error_t* createError = xcb_request_check(connection, cookie))
    {
        std::free(createError);
        window = XCB_WINDOW_NONE;
        return false;
    }
    gc = xcb_generate_id(connection);
    const uint32_t gcValues[] = {0};
    xcb_create_gc(connection, gc, window, XCB_GC_GRAPHICS_EXPOSURES, gcValues);
    keySymbols = xcb_key_symbols_alloc(connection);
#if VSTGUI_X11_HAS_XKB
    // Where the server cannot, the release-and-press pairs of auto-repeat are told apart below.
    vstguiEnableDetectableAutoRepeat(connection);
#endif

    eventHandler = new EventHandler(this);
    if (runLoop->registerEventHandler(eventHandler, xcb_get_file_descriptor(connection)) !=
        Steinberg::kResultOk)
    {
        eventHandler->frame = nullptr;
        eventHandler->release();
        eventHandler = nullptr;
        return false;
    }
    addOpenFrameScheduler(&timers);
    dirty = size;
    // Hosts that only give the window a parent never map it; an XEmbed host maps it once more, which changes
    // nothing.
    xcb_map_window(connection, window);
    // A round trip: the window is mapped when open returns, so that the host may focus or query it at once.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    collectQueuedEvents();
    return true;
}

void Frame::close()
{
    if (!*alive)
        return;
    *alive = false;
    removeOpenFrameScheduler(&timers);
    timers.removeAll();
    cancelRedraw();
    if (eventHandler != nullptr)
    {
        eventHandler->frame = nullptr;
        runLoop->unregisterEventHandler(eventHandler);
        eventHandler->release();
        eventHandler = nullptr;
    }
    releaseBackBuffer();
    if (cairoDevice != nullptr)
    {
        // The finish takes this connection's glyphs off the fonts that other editors draw with.
        const std::lock_guard turn(Cairo::fontTurn());
        cairo_device_finish(cairoDevice);
        cairo_device_destroy(cairoDevice);
        cairoDevice = nullptr;
    }
    if (keySymbols != nullptr)
        xcb_key_symbols_free(keySymbols);
    keySymbols = nullptr;
    if (connection != nullptr)
    {
        if (window != XCB_WINDOW_NONE)
        {
            xcb_free_gc(connection, gc);
            xcb_destroy_window(connection, window);
        }
        // The server has destroyed the window before the frame is gone.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        xcb_disconnect(connection);
    }
    connection = nullptr;
    window = XCB_WINDOW_NONE;
    runLoop = nullptr;
}

void Frame::setXEmbedInfo(bool mapped)
{
    if (xembedInfoAtom == XCB_ATOM_NONE)
        return;
    const uint32_t info[] = {0, mapped ? kXEmbedMapped : 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, xembedInfoAtom, xembedInfoAtom, 32, 2,
                        info);
}

void Frame::onFrameClosed()
{
    close();
}

ITimerScheduler* Frame::getTimerScheduler()
{
    return *alive ? &timers : nullptr;
}

bool Frame::invalidRect(const CRect& rect)
{
    if (window == XCB_WINDOW_NONE)
        return false;
    CRect area = rect;
    area.makeIntegral();
    area.bound(size);
    if (area.isEmpty())
        return true;
    dirty.unite(area);
    if (!dispatching)
        scheduleRedraw();
    return true;
}

bool Frame::setSize(const CRect& newPixelSize)
{
    if (window == XCB_WINDOW_NONE)
        return false;
    const CRect newSize = windowPixelRect(newPixelSize);
    if (newSize == size)
        return true;
    size = newSize;
    const uint32_t values[] = {static_cast<uint32_t>(size.getWidth()),
                               static_cast<uint32_t>(size.getHeight())};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    dirty = size;
    if (dispatching)
        xcb_flush(connection);
    else
        drawDirty();
    return true;
}

bool Frame::getSize(CRect& pixelSize) const
{
    pixelSize = size;
    return true;
}

bool Frame::getGlobalPosition(CPoint& position) const
{
    if (window == XCB_WINDOW_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto translated = reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!translated)
        return false;
    position = CPoint(translated->dst_x, translated->dst_y);
    // The round trip may have queued events that the host's loop will not report.
    const_cast<Frame*>(this)->collectQueuedEvents();
    return true;
}

bool Frame::getCurrentMousePosition(CPoint& mousePosition) const
{
    if (window == XCB_WINDOW_NONE)
        return false;
    auto pointer = reply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
    if (!pointer)
        return false;
    mousePosition = CPoint(pointer->win_x, pointer->win_y);
    const_cast<Frame*>(this)->collectQueuedEvents();
    return true;
}

void* Frame::getPlatformRepresentation() const
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

bool Frame::updateNow()
{
    if (window == XCB_WINDOW_NONE)
        return false;
    drawDirty();
    return true;
}

void Frame::scheduleRedraw()
{
    if (redrawHandler != nullptr || !runLoop)
        return;
    redrawHandler = new RedrawHandler(this);
    if (runLoop->registerTimer(redrawHandler, 1) != Steinberg::kResultOk)
    {
        // Without a timer the area is drawn with the next event the window receives.
        redrawHandler->frame = nullptr;
        redrawHandler->release();
        redrawHandler = nullptr;
    }
}

void Frame::cancelRedraw()
{
    if (redrawHandler == nullptr)
        return;
    RedrawHandler* handler = redrawHandler;
    redrawHandler = nullptr;
    handler->frame = nullptr;
    if (runLoop)
        runLoop->unregisterTimer(handler);
    handler->release();
}

void Frame::redrawTimerFired()
{
    cancelRedraw();
    TimerSchedulerScope scope(&timers);
    if (!backlog.empty() || heldRelease)
        dispatchEvents();
    else
        drawDirty();
}

void Frame::collectQueuedEvents()
{
    if (connection == nullptr)
        return;
    while (xcb_generic_event_t* raw = xcb_poll_for_queued_event(connection))
        backlog.emplace_back(raw, &std::free);
    if (!backlog.empty() && !dispatching)
        scheduleRedraw();
}

bool Frame::ensureBackBuffer()
{
    const auto width = static_cast<uint16_t>(size.getWidth());
    const auto height = static_cast<uint16_t>(size.getHeight());
    if (backSurface != nullptr && backWidth == width && backHeight == height)
        return true;
    releaseBackBuffer();
    backPixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, depth, backPixmap, window, width, height);
    backSurface = cairo_xcb_surface_create(connection, backPixmap, visual, width, height);
    if (cairo_surface_status(backSurface) != CAIRO_STATUS_SUCCESS)
    {
        releaseBackBuffer();
        return false;
    }
    if (cairoDevice == nullptr)
        cairoDevice = cairo_device_reference(cairo_surface_get_device(backSurface));
    backWidth = width;
    backHeight = height;
    dirty = size;
    return true;
}

void Frame::releaseBackBuffer()
{
    if (backSurface != nullptr)
    {
        cairo_surface_finish(backSurface);
        cairo_surface_destroy(backSurface);
        backSurface = nullptr;
    }
    if (backPixmap != 0 && connection != nullptr)
        xcb_free_pixmap(connection, backPixmap);
    backPixmap = 0;
    backWidth = backHeight = 0;
}

void Frame::drawDirty()
{
    if (window == XCB_WINDOW_NONE || !ensureBackBuffer())
        return;
    CRect area = dirty;
    dirty = CRect();
    area.bound(size);
    if (!area.isEmpty())
    {
        auto alive_ = alive;
        const auto context = makeOwned<Cairo::CairoDrawContext>(backSurface, size, 1.);
        context->beginDraw();
        {
            // Drawing ends even when a view's draw throws.
            struct EndDraw
            {
                CDrawContext& context;
                ~EndDraw() { context.endDraw(); }
            } const endDraw{*context};
            context->setClipRect(area);
            callback->platformDrawRect(context, area);
        }
        if (!*alive_)
            return;
        cairo_surface_flush(backSurface);
        exposed.unite(area);
    }
    if (!exposed.isEmpty())
    {
        copyToWindow(exposed);
        exposed = CRect();
    }
    xcb_flush(connection);
    collectQueuedEvents();
}

void Frame::copyToWindow(const CRect& rect)
{
    CRect area = rect;
    area.bound(size);
    if (area.isEmpty() || backPixmap == 0)
        return;
    xcb_copy_area(connection, backPixmap, window, gc, static_cast<int16_t>(area.left),
                  static_cast<int16_t>(area.top), static_cast<int16_t>(area.left),
                  static_cast<int16_t>(area.top), static_cast<uint16_t>(area.getWidth()),
                  static_cast<uint16_t>(area.getHeight()));
}

void Frame::dispatchEvents()
{
    if (connection == nullptr)
        return;
    auto alive_ = alive;
    TimerSchedulerScope scope(&timers);
    dispatching = true;
    // A view that throws must not leave the frame believing it is still dispatching: it would never redraw.
    struct EndDispatch
    {
        Frame& frame;
        const std::shared_ptr<bool>& alive;
        ~EndDispatch()
        {
            if (*alive)
                frame.dispatching = false;
        }
    } const endDispatch{*this, alive_};
    std::deque<EventPtr> pending;
    // A release held back at the last turn is decided now, whatever follows it.
    const xcb_generic_event_t* decideRelease = heldRelease.get();
    if (heldRelease)
        backlog.push_front(std::move(heldRelease));
    for (;;)
    {
        // Events that round trips queued are older than those still on the socket. Everything that has
        // arrived is read, so that a key release can be matched with the press that follows it.
        pending = std::move(backlog);
        backlog.clear();
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection))
            pending.emplace_back(raw, &std::free);
        if (pending.empty())
        {
            if (xcb_connection_has_error(connection) != 0 || (dirty.isEmpty() && exposed.isEmpty()))
                break;
            cancelRedraw();
            drawDirty();
            if (!*alive_)
                return;
            // Drawing makes round trips, which may have queued more events.
            if (backlog.empty())
                break;
            continue;
        }
        while (!pending.empty())
        {
            EventPtr event = std::move(pending.front());
            pending.pop_front();
            // Only the last of a run of pointer motions matters.
            if (responseType(event.get()) == XCB_MOTION_NOTIFY && !pending.empty() &&
                responseType(pending.front().get()) == XCB_MOTION_NOTIFY)
                continue;
            if (responseType(event.get()) == XCB_KEY_RELEASE && pending.empty() &&
                event.get() != decideRelease)
            {
                heldRelease = std::move(event);
                scheduleRedraw();
                continue;
            }
            handleEvent(event.get(), pending.empty() ? nullptr : pending.front().get());
            if (!*alive_)
                return;
        }
    }
    dispatching = false;
    if (heldRelease)
        scheduleRedraw();
    if (xcb_connection_has_error(connection) != 0 && eventHandler != nullptr)
    {
        // The server went away: nothing more will come through this descriptor.
        eventHandler->frame = nullptr;
        runLoop->unregisterEventHandler(eventHandler);
        eventHandler->release();
        eventHandler = nullptr;
        window = XCB_WINDOW_NONE;
    }
}

void Frame::handleEvent(xcb_generic_event_t* event, xcb_generic_event_t* next)
{
    switch (responseType(event))
    {
    case XCB_BUTTON_PRESS:
        handleButton(*reinterpret_cast<xcb_button_press_event_t*>(event), true);
        break;
    case XCB_BUTTON_RELEASE:
        handleButton(*reinterpret_cast<xcb_button_press_event_t*>(event), false);
        break;
    case XCB_MOTION_NOTIFY:
        handleMotion(*reinterpret_cast<xcb_motion_notify_event_t*>(event));
        break;
    case XCB_ENTER_NOTIFY:
        handleCrossing(*reinterpret_cast<xcb_enter_notify_event_t*>(event), true);
        break;
    case XCB_LEAVE_NOTIFY:
        handleCrossing(*reinterpret_cast<xcb_enter_notify_event_t*>(event), false);
        break;
    case XCB_KEY_PRESS:
        handleKey(*reinterpret_cast<xcb_key_press_event_t*>(event), true, false);
        break;
    case XCB_KEY_RELEASE:
    {
        const auto& release = *reinterpret_cast<xcb_key_press_event_t*>(event);
        // Auto-repeat arrives as a release and a press of the same key at the same moment.
        bool repeatFollows = false;
        if (next != nullptr && responseType(next) == XCB_KEY_PRESS)
        {
            const auto& press = *reinterpret_cast<xcb_key_press_event_t*>(next);
            // The server stamps the two separately: its clock may tick between them.
            repeatFollows = press.detail == release.detail && press.time - release.time <= 1;
        }
        handleKey(release, false, repeatFollows);
        break;
    }
    case XCB_EXPOSE:
        handleExpose(*reinterpret_cast<xcb_expose_event_t*>(event));
        break;
    case XCB_FOCUS_IN:
        handleFocus(*reinterpret_cast<xcb_focus_in_event_t*>(event), true);
        break;
    case XCB_FOCUS_OUT:
        handleFocus(*reinterpret_cast<xcb_focus_out_event_t*>(event), false);
        break;
    case XCB_CLIENT_MESSAGE:
        handleClientMessage(*reinterpret_cast<xcb_client_message_event_t*>(event));
        break;
    case XCB_MAPPING_NOTIFY:
        if (keySymbols != nullptr)
            xcb_refresh_keyboard_mapping(keySymbols, reinterpret_cast<xcb_mapping_notify_event_t*>(event));
        break;
    default:
        break;
    }
}

void Frame::handleButton(const xcb_button_press_event_t& event, bool press)
{
    if (event.event != window)
        return;
    const CPoint where(event.event_x, event.event_y);
    const Modifiers modifiers = modifiersFromState(event.state);
    // Buttons 4 to 7 are the wheel: up, down, left, right; they only press.
    if (event.detail >= 4 && event.detail <= 7)
    {
        if (!press)
            return;
        MouseWheelEvent wheel;
        wheel.mousePosition = where;
        wheel.modifiers = modifiers;
        wheel.timestamp = event.time;
        switch (event.detail)
        {
        case 4:
            wheel.deltaY = 1.;
            break;
        case 5:
            wheel.deltaY = -1.;
            break;
        case 6:
            wheel.deltaX = -1.;
            break;
        default:
            wheel.deltaX = 1.;
            break;
        }
        callback->platformOnEvent(wheel);
        return;
    }
    const MouseButton button = buttonFromDetail(event.detail);
    if (button == MouseButton::None)
        return;
    if (press)
    {
        // A click leaves the keyboard where it is: the host's shortcuts keep working.
        MouseDownEvent down(where, MouseEventButtonState(button));
        down.modifiers = modifiers;
        down.clickCount = clicks.press(button, event.time, where, kDoubleClick);
        down.timestamp = event.time;
        callback->platformOnEvent(down);
    }
    else
    {
        MouseUpEvent up(where, MouseEventButtonState(button));
        up.modifiers = modifiers;
        up.clickCount = clicks.count();
        up.timestamp = event.time;
        callback->platformOnEvent(up);
    }
}

void Frame::handleMotion(const xcb_motion_notify_event_t& event)
{
    if (event.event != window)
        return;
    MouseMoveEvent move(CPoint(event.event_x, event.event_y), buttonsFromState(event.state));
    move.modifiers = modifiersFromState(event.state);
    move.timestamp = event.time;
    callback->platformOnEvent(move);
}

void Frame::handleCrossing(const xcb_enter_notify_event_t& event, bool enter)
{
    // Crossings into or out of a child window of ours, and those of grabs, are no crossings of the frame.
    if (event.event != window || event.detail == XCB_NOTIFY_DETAIL_INFERIOR ||
        event.mode != XCB_NOTIFY_MODE_NORMAL)
        return;
    const CPoint where(event.event_x, event.event_y);
    if (enter)
    {
        MouseEnterEvent crossing(where, buttonsFromState(event.state), modifiersFromState(event.state));
        crossing.timestamp = event.time;
        callback->platformOnEvent(crossing);
    }
    else
    {
        MouseExitEvent crossing(where, buttonsFromState(event.state), modifiersFromState(event.state));
        crossing.timestamp = event.time;
        callback->platformOnEvent(crossing);
    }
}

void Frame::handleKey(const xcb_key_press_event_t& event, bool press, bool repeatFollows)
{
    auto alive_ = alive;
    if (press)
    {
        bool consumed = false;
        if (holdsKeyboard())
        {
            KeyboardEvent key = keyboardEvent(EventType::KeyDown, event);
            key.isRepeat = keysDown.test(event.detail);
            keysDown.set(event.detail);
            callback->platformOnEvent(key);
            if (!*alive_)
                return;
            consumed = key.consumed;
        }
        keysPassed.set(event.detail, !consumed);
        if (!consumed)
            passKeyToHost(event, true);
        return;
    }
    // The release of an auto-repeat pair is no release: the key is still held.
    if (repeatFollows)
        return;
    // A release whose press nobody here saw is the host's too.
    const bool toHost = keysPassed.test(event.detail) || !keysDown.test(event.detail);
    keysPassed.reset(event.detail);
    if (keysDown.test(event.detail))
    {
        keysDown.reset(event.detail);
        KeyboardEvent key = keyboardEvent(EventType::KeyUp, event);
        callback->platformOnEvent(key);
        if (!*alive_)
            return;
    }
    if (toHost)
        passKeyToHost(event, false);
}

KeyboardEvent Frame::keyboardEvent(EventType type, const xcb_key_press_event_t& event) const
{
    KeyboardEvent key(type);
    const TranslatedKey translated = translateKeysym(keysymForKey(keySymbols, event.detail, event.state));
    key.virt = translated.virt;
    key.character = translated.character;
    key.modifiers = modifiersFromState(event.state);
    key.timestamp = event.time;
    return key;
}

bool Frame::holdsKeyboard() const
{
    return serverFocus || (xembedFocus && xembedActive);
}

void Frame::passKeyToHost(const xcb_key_press_event_t& event, bool press)
{
    // What a host sent is its own already (an XEmbed host hands its keys on so): it never comes back.
    const bool sentByAClient = (event.response_type & 0x80) != 0;
    if (sentByAClient || connection == nullptr || parentWindow == XCB_WINDOW_NONE)
        return;
    xcb_key_press_event_t passed = event;
    passed.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    // The window sits at its parent's origin: the pointer's place is the same in both.
    passed.event = parentWindow;
    passed.child = window;
    // On to the nearest window up the tree whose client listens for keys, as the server itself does.
    xcb_send_event(connection, 1, parentWindow, press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&passed));
    xcb_flush(connection);
}

void Frame::handleFocus(const xcb_focus_in_event_t& event, bool in)
{
    // Grabs lend the keyboard for a while. Pointer, PointerRoot and None say that the focus lies elsewhere
    // and the pointer is merely over the window: its keys come here, but they are the host's.
    if (event.event != window || event.mode == XCB_NOTIFY_MODE_GRAB || event.mode == XCB_NOTIFY_MODE_UNGRAB)
        return;
    switch (event.detail)
    {
    case XCB_NOTIFY_DETAIL_POINTER:
    case XCB_NOTIFY_DETAIL_POINTER_ROOT:
    case XCB_NOTIFY_DETAIL_NONE:
        return;
    default:
        serverFocus = in;
    }
}

void Frame::handleClientMessage(const xcb_client_message_event_t& event)
{
    if (event.window != window || xembedAtom == XCB_ATOM_NONE || event.type != xembedAtom ||
        event.format != 32)
        return;
    switch (event.data.data32[1])
    {
    case kXEmbedEmbeddedNotify:
        // Taken in and shown: a host that follows the flags keeps the window shown.
        setXEmbedInfo(true);
        xcb_flush(connection);
        break;
    case kXEmbedWindowActivate:
        xembedActive = true;
        break;
    case kXEmbedWindowDeactivate:
        xembedActive = false;
        break;
    case kXEmbedFocusIn:
        xembedFocus = true;
        break;
    case kXEmbedFocusOut:
        xembedFocus = false;
        break;
    default:
        break;
    }
}

void Frame::handleExpose(const xcb_expose_event_t& event)
{
    if (event.window != window)
        return;
    exposed.unite(CRect(event.x, event.y, event.x + event.width, event.y + event.height));
}

} // namespace VSTGUI::X11

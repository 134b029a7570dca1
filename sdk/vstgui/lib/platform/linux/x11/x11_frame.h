// X11::Frame: a frame's child window inside the host's X11 window, drawn with cairo and fed by the host's run
// loop.
#pragma once

#include "../../../events.h"
#include "../../../platform/click_counter.h"
#include "../../../platform/iplatformframe.h"
#include "run_loop_timer_scheduler.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <xcb/xcb.h>

#include <bitset>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

typedef struct _XCBKeySymbols xcb_key_symbols_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_device cairo_device_t;

namespace VSTGUI::X11
{

/** One connection to the server per frame, so that each frame's events run on its own host's loop. */
class Frame : public IPlatformFrame
{
public:
    /** Null when the parent is not a window, no server answers or the config carries no run loop. */
    static std::unique_ptr<IPlatformFrame> create(IPlatformFrameCallback* callback, const CRect& pixelSize,
                                                  void* parent, IPlatformFrameConfig* config);
    ~Frame() noexcept override;

    PlatformType getPlatformType() const override { return PlatformType::kX11EmbedWindowID; }
    bool invalidRect(const CRect& rect) override;
    bool setSize(const CRect& newPixelSize) override;
    bool getSize(CRect& pixelSize) const override;
    bool getGlobalPosition(CPoint& position) const override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    void* getPlatformRepresentation() const override;
    bool updateNow() override;
    void onFrameClosed() override;
    ITimerScheduler* getTimerScheduler() override;

    /** Handles what the connection has received; called when its descriptor is readable. */
    void dispatchEvents();
    /** Draws what is marked for redraw and handles events that no readable descriptor announces (queued by
        round trips, or a key release held back for one turn); called by the redraw timer. */
    void redrawTimerFired();

private:
    class EventHandler;
    class RedrawHandler;

    Frame(IPlatformFrameCallback* callback, Steinberg::Linux::IRunLoop* runLoop);
    bool openWindow(xcb_window_t parent, const CRect& pixelSize);
    void close();

    void handleEvent(xcb_generic_event_t* event, xcb_generic_event_t* next);
    void handleButton(const xcb_button_press_event_t& event, bool press);
    void handleMotion(const xcb_motion_notify_event_t& event);
    void handleCrossing(const xcb_enter_notify_event_t& event, bool enter);
    void handleKey(const xcb_key_press_event_t& event, bool press, bool repeatFollows);
    void handleExpose(const xcb_expose_event_t& event);
    KeyboardEvent keyboardEvent(EventType type, const xcb_key_press_event_t& event) const;
    void handleFocus(const xcb_focus_in_event_t& event, bool in);
    void handleClientMessage(const xcb_client_message_event_t& event);
    /** Whether the views are the keyboard's: the server's focus is on the window, or an XEmbed host has
        given it the focus in its active window. */
    bool holdsKeyboard() const;
    /** Hands a key the editor does not use on to the host's window, as the server would have had the
        window not asked for keys. */
    void passKeyToHost(const xcb_key_press_event_t& event, bool press);
    /** Says in _XEMBED_INFO (version 0) whether the window asks to be shown. */
    void setXEmbedInfo(bool mapped);

    /** Takes the events that a round trip has read off the socket into the connection's queue: the host's
        loop only watches the socket, so they are handled from the redraw timer. */
    void collectQueuedEvents();
    void scheduleRedraw();
    void cancelRedraw();
    void drawDirty();
    bool ensureBackBuffer();
    void releaseBackBuffer();
    void copyToWindow(const CRect& rect);

    IPlatformFrameCallback* callback;
    Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
    RunLoopTimerScheduler timers;
    // Set to false when the frame goes; dispatch code holding a copy stops touching the frame.
    std::shared_ptr<bool> alive{std::make_shared<bool>(true)};

    xcb_connection_t* connection{nullptr};
    xcb_window_t parentWindow{XCB_WINDOW_NONE};
    xcb_window_t window{XCB_WINDOW_NONE};
    xcb_atom_t xembedInfoAtom{XCB_ATOM_NONE};
    xcb_atom_t xembedAtom{XCB_ATOM_NONE};
    xcb_visualtype_t* visual{nullptr};
    uint8_t depth{0};
    xcb_gcontext_t gc{0};
    xcb_key_symbols_t* keySymbols{nullptr};
    EventHandler* eventHandler{nullptr};
    RedrawHandler* redrawHandler{nullptr};

    CRect size;
    xcb_pixmap_t backPixmap{0};
    cairo_surface_t* backSurface{nullptr};
    // Cairo keeps per-connection state; it is finished before the connection closes.
    cairo_device_t* cairoDevice{nullptr};
    uint16_t backWidth{0};
    uint16_t backHeight{0};
    CRect dirty;
    CRect exposed;
    bool dispatching{false};
    using EventPtr = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
    std::deque<EventPtr> backlog;
    // A key release that arrived last: the press of an auto-repeat pair may follow in the next read.
    EventPtr heldRelease{nullptr, &std::free};

    // Keys whose press the views had, and keys whose press went on to the host: their releases follow.
    std::bitset<256> keysDown;
    std::bitset<256> keysPassed;
    bool serverFocus{false};
    bool xembedFocus{false};
    bool xembedActive{false};
    ClickCounter clicks;
};

} // namespace VSTGUI::X11

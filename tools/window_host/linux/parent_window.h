// A host's top-level X11 window, the parent into which a plug-in opens its editor.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace kiv::x11host
{

// Owns its own connection to the server; the window is mapped and the server has seen it on return.
class ParentWindow
{
public:
    // At (x, y) on the screen: windows of tests that run together must not cover each other.
    ParentWindow(uint16_t width, uint16_t height, int16_t x = 0, int16_t y = 0);
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;
    ~ParentWindow();

    bool valid() const { return window != XCB_WINDOW_NONE; }
    xcb_window_t id() const { return window; }
    // The window id as a plug-in view's attached() receives it.
    void* handle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }
    xcb_connection_t* connection() const { return conn; }
    xcb_window_t root() const { return rootWindow; }

    // The windows directly inside this one, as the server knows them now.
    std::vector<xcb_window_t> children() const;
    // Whether the window still exists. A child of this window that the server has destroyed does not, even
    // when its id already names another client's window: a connection's ids come back to the next client
    // that connects once it has gone.
    bool windowExists(xcb_window_t other);
    // The size and position of a window relative to its parent, or false when it is unknown.
    bool geometry(xcb_window_t other, int16_t& x, int16_t& y, uint16_t& width, uint16_t& height) const;
    // Whether the window is mapped (viewable when its parents are).
    bool isMapped(xcb_window_t other) const;
    // Gives the keyboard focus to a window, so that synthetic keys reach it.
    void focus(xcb_window_t other) const;
    // Waits until the server has handled every request sent so far on this connection.
    void sync() const;
    // Whether a press of the key (an X keysym) has reached the window itself, from the server or passed on
    // by a child, since it was made.
    bool receivedKeyPress(uint32_t keysym);

private:
    // Takes the events the server has sent so far: key presses and the children's comings and goings.
    void takeEvents();

    xcb_connection_t* conn = nullptr;
    xcb_key_symbols_t* symbols = nullptr;
    std::vector<uint32_t> pressedKeysyms;
    std::vector<xcb_window_t> destroyedChildren;
    xcb_window_t rootWindow = XCB_WINDOW_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
};

} // namespace kiv::x11host

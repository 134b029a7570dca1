// Synthetic pointer and keyboard input through the XTest extension, as a user at the server would give it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace kiv::x11host
{

// Borrows a connection (the parent window's, typically). Each call returns once the server has handled it,
// so the events it causes are on their way to the receiving client.
class SyntheticInput
{
public:
    explicit SyntheticInput(xcb_connection_t* connection);
    SyntheticInput(const SyntheticInput&) = delete;
    SyntheticInput& operator=(const SyntheticInput&) = delete;
    ~SyntheticInput();

    // Whether the server offers XTest.
    bool available() const { return hasXTest; }

    // Moves the pointer to (x, y) inside a window.
    void moveTo(xcb_window_t window, int16_t x, int16_t y);
    void pressButton(uint8_t button);
    void releaseButton(uint8_t button);
    // Moves to (x, y) inside the window, presses and releases a button there.
    void click(xcb_window_t window, int16_t x, int16_t y, uint8_t button = 1);

    // Keys by X keysym (the XK_ values); false when no key of the keyboard produces it.
    bool pressKey(uint32_t keysym);
    bool releaseKey(uint32_t keysym);
    bool tapKey(uint32_t keysym);

private:
    void fake(uint8_t type, uint8_t detail, xcb_window_t root, int16_t x, int16_t y);
    xcb_keycode_t keycodeOf(uint32_t keysym) const;

    xcb_connection_t* conn;
    xcb_key_symbols_t* symbols = nullptr;
    xcb_window_t rootWindow = XCB_WINDOW_NONE;
    bool hasXTest = false;
};

} // namespace kiv::x11host
